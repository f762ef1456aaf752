/*
 * Edits a short text and puts it on the picture as a layer. The controls, the text edit and the
 * members size_, column_ and row_ form one state, which Settings gathers into a struct; the look
 * of the edit, the line breaks, the layer and the record are made from that struct. Preview and
 * Confirm share a path: SetParams accepts or refuses the typed size, then AddTextLayer swaps the
 * old preview layer for a new one. Confirm goes on to record and flatten, while Restore takes the
 * layer away.
 */
#include "dialogs/CaptionDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/ColourPanel.h"
#include "dialogs/Controls.h"
#include "editor/Document.h"
#include "editor/Editor.h"
#include "editor/Guard.h"
#include "gfx/Color.h"

TTexter* Texter = nullptr;

namespace {

using ops::CaptionSettings;

const QString kBadSize = QStringLiteral("Размер шрифта должен быть целым числом от 1 до 999.");

// Only suggestions for the editable size box: a size missing here, such as 33, can still be typed.
const char* const kSizes[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13",
                              "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26",
                              "27", "28", "29", "30", "31", "32", "34", "36", "40", "42", "44", "46", "48",
                              "50", "54", "58", "62", "66", "70", "74", "78", "85", "90", "95", "100", "120"};
const char* const kPositionNames[3][3] = {{"TL", "TM", "TR"}, {"ML", "MM", "MR"}, {"BL", "BM", "RM"}};

Qt::Alignment QtAlignOf(uint8_t align) {
  switch (align) {
    case ops::kAlignRight: return Qt::AlignRight;
    case ops::kAlignCenter: return Qt::AlignHCenter;
    case ops::kAlignJustify: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
  }
}

// Tests single bits, because a Qt alignment can carry other flags, such as a vertical one, beside
// the horizontal one. With none of the three set the result is left.
uint8_t AlignOf(Qt::Alignment a) {
  if (a & Qt::AlignRight) return ops::kAlignRight;
  if (a & Qt::AlignHCenter) return ops::kAlignCenter;
  if (a & Qt::AlignJustify) return ops::kAlignJustify;
  return ops::kAlignLeft;
}

// The index whose value is v, else 0 (the left column, the top row).
int IndexOf(const int (&values)[3], int v) {
  for (int i = 0; i < 3; ++i)
    if (values[i] == v) return i;
  return 0;
}

QToolButton* ToolButton(const QString& text, const QString& tip, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setToolTip(tip);
  b->setCheckable(true);
  b->setMinimumSize(28, 26);
  return b;
}

}  // namespace

// Handlers are connected near the end, after the defaults are in place, so filling the controls
// triggers none of them. The four calls at the bottom then bring the wrapping, font, alignment
// buttons and position marker into line with those defaults.
TTexter::TTexter(editor::Editor& editor, QWidget* parent)
    : TDecorDialog(editor, parent, QStringLiteral("Надпись - не более трёх строк"), "Texter") {
  const CaptionSettings d;

  // Tool bar: font, size, styles, colours, alignment.
  Fontos = new QComboBox(this);
  Fontos->setObjectName(QStringLiteral("Fontos"));
  Fontos->addItem(d.fontName);
  // The default font is already the first item, so it is left out here to avoid a second entry; it
  // stays offered even where it is not installed.
  for (const QString& family : QFontDatabase::families())
    if (family != d.fontName) Fontos->addItem(family);
  Fontos->setMinimumWidth(180);
  FoSize = new QComboBox(this);
  FoSize->setObjectName(QStringLiteral("FoSize"));
  FoSize->setEditable(true);
  // Otherwise Enter would add each typed size to the list.
  FoSize->setInsertPolicy(QComboBox::NoInsert);
  for (const char* s : kSizes) FoSize->addItem(QString::fromLatin1(s));
  FoSize->setCurrentText(QString::number(d.size));
  FoSize->setFixedWidth(64);
  BoldButton = ToolButton(QStringLiteral("Ж"), QStringLiteral("Полужирный"), this);
  ItBut = ToolButton(QStringLiteral("К"), QStringLiteral("Курсив"), this);
  Under = ToolButton(QStringLiteral("Ч"), QStringLiteral("Подчёркнутый"), this);
  {
    QFont f = BoldButton->font();
    f.setBold(true);
    BoldButton->setFont(f);
    f = ItBut->font();
    f.setItalic(true);
    ItBut->setFont(f);
    f = Under->font();
    f.setUnderline(true);
    Under->setFont(f);
  }
  FoColo = new dialogs::ColourPanel(d.fontColor, this);
  FoColo->Button->setToolTip(QStringLiteral("Цвет текста"));
  BcColo = new dialogs::ColourPanel(d.backColor, this);
  BcColo->Button->setToolTip(QStringLiteral("Цвет фона"));
  ToolButton12 = ToolButton(QStringLiteral("Влево"), QStringLiteral("По левому краю"), this);
  ToolButton13 = ToolButton(QStringLiteral("Центр"), QStringLiteral("По центру"), this);
  ToolButton14 = ToolButton(QStringLiteral("Вправо"), QStringLiteral("По правому краю"), this);
  auto* alignGroup = new QButtonGroup(this);
  // Exclusive, so checking one button in ShowAlignment releases the other two.
  alignGroup->setExclusive(true);
  for (QToolButton* b : {ToolButton12, ToolButton13, ToolButton14}) alignGroup->addButton(b);

  auto* bar = new QHBoxLayout;
  bar->addWidget(Fontos);
  bar->addWidget(FoSize);
  bar->addSpacing(6);
  bar->addWidget(BoldButton);
  bar->addWidget(ItBut);
  bar->addWidget(Under);
  bar->addSpacing(6);
  bar->addWidget(ToolButton12);
  bar->addWidget(ToolButton13);
  bar->addWidget(ToolButton14);
  bar->addStretch(1);
  auto* colours = new QHBoxLayout;
  colours->addWidget(new QLabel(QStringLiteral("Цвет текста"), this));
  colours->addWidget(FoColo);
  colours->addSpacing(12);
  colours->addWidget(new QLabel(QStringLiteral("Цвет фона"), this));
  colours->addWidget(BcColo);
  colours->addStretch(1);

  // The edit: plain text, tabs typed into it, wrapped at the caption's fixed width.
  Rtf = new QTextEdit(this);
  Rtf->setObjectName(QStringLiteral("Rtf"));
  Rtf->setAcceptRichText(false);
  Rtf->setTabChangesFocus(false);
  Rtf->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  Rtf->setLineWrapColumnOrWidth(ops::kCaptionWrapWidth);
  Rtf->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A permanent bar keeps the text area's width from changing as lines are added.
  Rtf->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Rtf->setFixedSize(ops::kCaptionWrapWidth + 24, 180);
  Rtf->setPlainText(d.paragraphs.front().text);

  // Options and the nine positions.
  Alpha = new QCheckBox(QStringLiteral("Прозрачный фон"), this);
  Alpha->setChecked(d.transparentBack);
  Peren = new QCheckBox(QStringLiteral("Переносить по словам"), this);
  Peren->setChecked(d.wordWrap);
  TexOp = dialogs::MakeSpin(CaptionSettings::kTransparency, d.transparency, this);
  auto* options = new QGridLayout;
  options->addWidget(Alpha, 0, 0, 1, 2);
  options->addWidget(Peren, 1, 0, 1, 2);
  options->addWidget(new QLabel(QStringLiteral("Прозрачность"), this), 2, 0);
  options->addWidget(TexOp, 2, 1);
  options->setRowStretch(3, 1);
  auto* place = new QGroupBox(QStringLiteral("Положение"), this);
  auto* grid = new QGridLayout(place);
  grid->setSpacing(2);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      auto* b = new QToolButton(place);
      b->setObjectName(QString::fromLatin1(kPositionNames[r][c]));
      b->setFixedSize(54, 28);
      grid->addWidget(b, r, c);
      connect(b, &QToolButton::clicked, this, [this, c, r] { TLClick(c, r); });
      Positions[r][c] = b;
    }
  auto* lower = new QHBoxLayout;
  lower->addLayout(options);
  lower->addStretch(1);
  lower->addWidget(place);

  Button3 = previewButton_, Button1 = okButton_, Button2 = cancelButton_;

  auto* v = new QVBoxLayout(this);
  v->addLayout(bar);
  v->addLayout(colours);
  v->addWidget(Rtf);
  v->addLayout(lower);
  v->addLayout(ButtonRow());
  v->setSizeConstraint(QLayout::SetFixedSize);

  const auto apply = [this] { editor::Guarded([&] { ApplyFont(); }); };
  connect(Fontos, &QComboBox::currentTextChanged, this, apply);
  // Follows the typing and skips what is not a size yet. Typing "1000" applies 1, 10 and 100 in
  // turn; 1000 is out of range, so size_ stays 100 until SetParams refuses the text.
  connect(FoSize, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || !CaptionSettings::kSize.Contains(v)) return;  // told when it is applied
    size_ = v;
    ApplyFont();
  });
  connect(FoSize, &QComboBox::activated, this, [this] { dialogs::TryShown([&] { SetParams(); }); });
  // Lets eventFilter see Enter before the line edit does.
  FoSize->lineEdit()->installEventFilter(this);
  for (QToolButton* b : {BoldButton, ItBut, Under}) connect(b, &QToolButton::toggled, this, apply);
  for (dialogs::ColourPanel* p : {FoColo, BcColo}) connect(p, &dialogs::ColourPanel::changed, this, apply);
  const std::pair<QToolButton*, Qt::Alignment> aligns[] = {
      {ToolButton12, Qt::AlignLeft}, {ToolButton13, Qt::AlignHCenter}, {ToolButton14, Qt::AlignRight}};
  // Connected to clicked and not toggled: ShowAlignment checks these buttons whenever the cursor
  // moves, and toggled would then write an alignment back into the text. The copy a = a is there
  // because C++17 cannot capture a structured binding directly.
  for (const auto& [button, a] : aligns)
    connect(button, &QToolButton::clicked, this, [this, a = a] {
      Rtf->setAlignment(a);
      ShowAlignment();
    });
  connect(Rtf, &QTextEdit::cursorPositionChanged, this, [this] { ShowAlignment(); });
  connect(Peren, &QCheckBox::toggled, this, [this] { PerenClick(); });

  PerenClick();
  ApplyFont();
  ShowAlignment();
  ShowMarker();
}

TTexter::~TTexter() {
  // A second instance going away must not clear the pointer to the registered one.
  if (Texter == this) Texter = nullptr;
}

CaptionSettings TTexter::Settings() const {
  CaptionSettings s;
  // The defaults bring a paragraph of their own, which would otherwise stand before the user's
  // text. The list is not empty afterwards, since a QTextDocument has at least one block even with
  // no text.
  s.paragraphs.clear();
  for (QTextBlock b = Rtf->document()->begin(); b.isValid(); b = b.next())
    s.paragraphs.push_back({b.text(), AlignOf(b.blockFormat().alignment())});
  s.fontName = Fontos->currentText();
  // The last accepted size, not the text of the box, which may be half typed or invalid.
  s.size = size_;
  s.bold = BoldButton->isChecked();
  s.italic = ItBut->isChecked();
  s.underline = Under->isChecked();
  s.fontColor = FoColo->Value();
  s.backColor = BcColo->Value();
  s.transparentBack = Alpha->isChecked();
  s.wordWrap = Peren->isChecked();
  s.transparency = TexOp->value();
  s.markerLeft = ops::kCaptionColumnLeft[column_];
  s.markerTop = ops::kCaptionRowTop[row_];
  return s;
}

// Works on a limited copy and fills the controls in one go. The font, size, style and wrapping
// signals are blocked meanwhile, since each would run ApplyFont or PerenClick on a mix of old and
// new values; the calls at the end do that work once.
void TTexter::SetSettings(const CaptionSettings& settings) {
  const CaptionSettings s = settings.Limited();
  {
    const QSignalBlocker b1(Fontos), b2(FoSize), b3(BoldButton), b4(ItBut), b5(Under), b6(Peren);
    Rtf->clear();
    QTextCursor cursor(Rtf->document());
    for (size_t i = 0; i < s.paragraphs.size(); ++i) {
      // A cleared document still has one empty block, which takes the first paragraph; three
      // paragraphs need two new blocks. A block inserted before the first would leave a blank line
      // on top.
      if (i > 0) cursor.insertBlock();
      // A new block inherits the format of the one before it, so the alignment is set for each
      // paragraph, even for left.
      QTextBlockFormat format = cursor.blockFormat();
      format.setAlignment(QtAlignOf(s.paragraphs[i].align));
      cursor.setBlockFormat(format);
      cursor.insertText(s.paragraphs[i].text);
    }
    int font = Fontos->findText(s.fontName, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // A family not in the list is added, so its name comes back unchanged from Settings instead of
    // being replaced by another font.
    if (font < 0) {
      Fontos->addItem(s.fontName);
      font = Fontos->count() - 1;
    }
    Fontos->setCurrentIndex(font);
    size_ = s.size;
    FoSize->setCurrentText(QString::number(size_));
    BoldButton->setChecked(s.bold);
    ItBut->setChecked(s.italic);
    Under->setChecked(s.underline);
    Peren->setChecked(s.wordWrap);
  }
  FoColo->SetValue(s.fontColor);
  BcColo->SetValue(s.backColor);
  Alpha->setChecked(s.transparentBack);
  TexOp->setValue(s.transparency);
  // A marker coordinate that matches no column or row falls back to index 0, so Settings then
  // gives the first column or row and not the original value.
  column_ = IndexOf(ops::kCaptionColumnLeft, s.markerLeft);
  row_ = IndexOf(ops::kCaptionRowTop, s.markerTop);
  PerenClick();
  ApplyFont();
  ShowAlignment();
  ShowMarker();
}

// Uses the same width as the edit's wrapping, so that lines break in the caption much as they do
// on screen.
std::vector<ops::CaptionLine> TTexter::Lines() const { return ops::DisplayLines(Settings(), ops::kCaptionWrapWidth); }

// The text and choices of the last use are kept; only the wrapping and look are applied again.
void TTexter::FormActivate() {
  PerenClick();
  ApplyFont();
}

void TTexter::PerenClick() {
  Rtf->setLineWrapMode(Peren->isChecked() ? QTextEdit::FixedPixelWidth : QTextEdit::NoWrap);
}

// Plain text carries no font of its own, so changing the document's default font restyles all of
// it at once. The background colour is shown in the edit even when a transparent background is
// chosen.
void TTexter::ApplyFont() {
  const CaptionSettings s = Settings();
  const QFont font = ops::CaptionFont(s);
  Rtf->setFont(font);
  Rtf->document()->setDefaultFont(font);
  QPalette p = Rtf->palette();
  // Windows colours keep red in the lowest byte and are converted first: 0x00FF8000 becomes
  // #0080FF.
  p.setColor(QPalette::Text, QColor::fromRgb(gfx::WinColorToARGB(s.fontColor)));
  p.setColor(QPalette::Base, QColor::fromRgb(gfx::WinColorToARGB(s.backColor)));
  Rtf->setPalette(p);
}

// Turns the text of the size box into size_ or refuses it. On a refusal the box goes back to the
// last accepted size before the throw: "abc" typed over 14 shows 14 again. Callers must therefore
// run it before they use Settings for a layer or a record.
void TTexter::SetParams() {
  bool ok = false;
  const int v = FoSize->currentText().trimmed().toInt(&ok);
  const bool valid = ok && CaptionSettings::kSize.Contains(v);
  if (valid) size_ = v;
  ApplyFont();
  if (valid) return;
  {
    // Blocked so that putting the old size back does not run the typing handler again.
    const QSignalBlocker block(FoSize);
    FoSize->setCurrentText(QString::number(size_));
  }
  throw dialogs::Refusal(kBadSize.toStdString());
}

bool TTexter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FoSize->lineEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      dialogs::TryShown([&] { SetParams(); });
      // Handled here, so Enter in the size box applies the size and does not reach the dialog,
      // where it could press the default button.
      return true;
    }
  }
  return TDecorDialog::eventFilter(watched, event);
}

// Shows the alignment of the paragraph the cursor is in. Justified text has no button and lights
// the left one, but the paragraph itself stays justified until a button is clicked.
void TTexter::ShowAlignment() {
  const uint8_t a = AlignOf(Rtf->textCursor().blockFormat().alignment());
  (a == ops::kAlignRight ? ToolButton14 : a == ops::kAlignCenter ? ToolButton13 : ToolButton12)->setChecked(true);
}

// Redraws all nine buttons from row_ and column_, so the old mark goes without being remembered.
void TTexter::ShowMarker() {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      QToolButton* b = Positions[r][c];
      const bool on = r == row_ && c == column_;
      b->setText(on ? QStringLiteral("Text") : QString());
      // The marker's blue (0x00FF8000 as a Windows colour).
      b->setStyleSheet(on ? QStringLiteral("QToolButton { background: #0080FF; color: white; border: 1px solid #004080; }")
                          : QString());
    }
}

// Takes the column first, while Positions is indexed by row first. The clamp keeps both within
// 0..2, as Settings uses them as array indices: (5, 1) gives column 2, row 1.
void TTexter::TLClick(int column, int row) {
  column_ = std::clamp(column, 0, 2);
  row_ = std::clamp(row, 0, 2);
  ShowMarker();
}

// Builds the layer before touching the document, so a refusal in Check leaves the previous preview
// in place.
void TTexter::AddTextLayer() {
  editor::Document& doc = editor_.Doc();
  ops::DecorationResult r = ops::AddTextLayer(Lines(), Settings(), doc.Base().Width(), doc.Base().Height());
  dialogs::Check(r);
  if (doc.LayerCount() > 0) doc.DeleteSelectedLayer();  // the previous preview
  // Each added layer is selected, so the last one is what the next call or Restore deletes.
  for (auto& layer : r.layers) doc.SetSelection(&doc.AddLayer(std::move(layer)));
}

void TTexter::Preview() {
  SetParams();
  AddTextLayer();
}

bool TTexter::Confirm() {
  SetParams();     // a refused size leaves the dialog open
  AddTextLayer();  // as does a caption that cannot be made
  // Recorded after SetParams has settled the size and before Flatten merges the layers, so a
  // refused caption leaves no record.
  editor_.RecordAction("Text", Settings());
  editor_.Doc().Flatten();
  return true;
}

// Needs no copy of the picture: a preview adds a layer and does not draw on the base, so removing
// that layer is enough.
void TTexter::Restore() {
  editor::Document& doc = editor_.Doc();
  if (doc.LayerCount() > 0) doc.DeleteSelectedLayer();
}
