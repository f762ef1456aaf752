#pragma once
// The project and script file routines seen from files that also see the main window.
// ProjectFiles.h names its caption-and-record pair ActionList, as the action-list widget
// class is named; here the pair is seen as ActionFileList so both can meet in one file.
#ifdef ActionList
#error "ActionList is already a macro"
#endif
#define ActionList ActionFileList
#include "core/ProjectFiles.h"
#undef ActionList
