# Flags of the fuzz tree: every library is built with coverage for libFuzzer and with
# AddressSanitizer and UndefinedBehaviorSanitizer, which end the run at the first fault.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "TARNELO_FUZZ needs clang: configure with CC=clang CXX=clang++ (fuzz/run.sh does)")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer -g)
add_link_options(-fsanitize=address,undefined)
