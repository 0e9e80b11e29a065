#include "Frame/Frame.h"

#include "Frame/BusyCursor.h"
#include "Frame/ErrorDisplay.h"
#include "Frame/PageTemplateDialog.h"
#include "Frame/WheelZoom.h"
#include "platform/Exception.h"
#include "platform/Units.h"
#include "platform/desktop/Screen.h"
#include "platform/printer/Destinations.h"
#include "platform/printer/Printer.h"
#include "platform/text/CodePage.h"
#include "platform/text/MissingGlyphs.h"
#include "platform/text/QtFont.h"
#include "platform/text/TextFile.h"

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <chrono>

namespace {

const QString ReportCaption = QStringLiteral("紙情報");
constexpr int ToolBarHeight = 54;
constexpr int ZoomStep = 10; // percent, a press or a notch of the wheel

// Lengths of the window's description are pixels at 96 dpi.
int Px(int designPixels)
{
    return MulDiv(designPixels, ScreenLogPixelsY(), 96);
}

QFont WindowFont(int designHeight)
{
    TFont font;
    font.Name = "ＭＳ Ｐゴシック";
    font.Height = -Px(designHeight);
    font.Charset = SHIFTJIS_CHARSET;
    QFont qfont = ToQFont(font);
    qfont.setHintingPreference(QFont::PreferDefaultHinting);
    return qfont;
}

// The file-name part of a path as the caption shows it.
QString CaptionFileName(const QString& path)
{
    const qsizetype separator = std::max({path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char(':')),
                                          path.lastIndexOf(QLatin1Char('/'))});
    return path.mid(separator + 1);
}

// What a press on "列の数" or "行の数" makes of the count: a right press adds one up to the
// choice's maximum, a left press takes one away down to its minimum, any other press leaves it
// (and the box ignores an equal value).
int GridStep(int count, LayoutChoiceIndex choice, TMouseButton button)
{
    const LayoutChoice& declared = LayoutChoices()[choice];
    if (button == TMouseButton::mbRight && count < declared.Maximum)
        return count + 1;
    if (button == TMouseButton::mbLeft && count > declared.Minimum)
        return count - 1;
    return count;
}

// The box's font as the window's description writes it: straight into the font object.
void DescribeBoxFont(TFont& font)
{
    font.Name = "ＭＳ ゴシック";
    font.Height = -MulDiv(*LayoutChoices()[FontSizeChoice].Start, font.PixelsPerInch, PointsPerInch); // 12 points: -16 at 96 dpi
    font.Charset = SHIFTJIS_CHARSET;
    font.Color = clWindowText;
    font.Style = 0;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(ReportCaption);
    setFont(WindowFont(12));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setAcceptDrops(true);
    MenuBar = new QMenuBar(this);
    MenuBar->setNativeMenuBar(false);
    WindowMenus = new TWindowMenus(MenuBar);
    Client = new QWidget(this);
    resize(Px(608), Px(303));
    BuildToolBar();
    PreviewBox1 = new TPreviewBox(Client); // throws without a printer: then no window
    PrinterMenus = new TPrinterMenus(MenuBar, this);
    PrinterMenus->OnChoose = [this](const PrinterChoice& choice) { Guarded(this, [&] { ChoosePrinter(choice); }); };
    EncodingMenu = new TEncodingMenu(MenuBar);
    EncodingMenu->OnChoose = [this](const std::string& encoding) { Guarded(this, [&] { ChooseEncoding(encoding); }); };
    TypesettingMenu = new TTypesettingMenu(
        MenuBar, this, [this] { return TypesettingOf(PreviewBox1->Document()); },
        [this] { return LayoutChoices()[TabSizeChoice].Get(*PreviewBox1); });
    TypesettingMenu->OffersAozora = [this] { return PreviewBox1->Document().OffersAozora(); };
    TypesettingMenu->OnChoose = [this](const Typesetting& typesetting) {
        Guarded(this, [&] { ChooseTypesetting(typesetting); });
    };
    TypesettingMenu->OnChooseTabSize = [this](std::optional<int> tabSize) { Guarded(this, [&] { ChooseTabSize(tabSize); }); };
    PreviewBox1->setToolTip(QStringLiteral("ﾏｳｽの右ｸﾘｯｸで拡大、左ｸﾘｯｸで縮小"));
    PreviewBox1->OnMouseDown = [this](QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        Guarded(this, [&] { PreviewBox1MouseDown(sender, button, shift, x, y); });
    };
    document_ = std::make_unique<TOpenDocument>(this, [this] { return ReloadChangedFile(); });
    ApplyBoxDescription();
    SetTabOrder();
    ConnectCommands();
    LayOutChildren();
}

void TForm1::BuildToolBar()
{
    Panel1 = new QFrame(Client);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);

    auto place = [](QWidget* control, int left, int top, int width, int height) {
        control->setGeometry(Px(left), Px(top), Px(width), Px(height));
    };
    auto button = [&](const char* text, int left, int top, void (TForm1::*handler)()) {
        auto* control = new QPushButton(QString::fromUtf8(text), Panel1);
        place(control, left, top, 57, 19);
        connect(control, &QPushButton::clicked, this, [this, handler] { Guarded(this, [&] { (this->*handler)(); }); });
        return control;
    };
    using PanelHandler = void (TForm1::*)(QObject*, TMouseButton, TShiftState, int, int);
    auto panel = [&](const char* text, int left, int top, PanelHandler handler) {
        auto* control = new TPanel(QString::fromUtf8(text), Panel1);
        place(control, left, top, 57, 19);
        control->setToolTip(QStringLiteral("ﾏｳｽの右ｸﾘｯｸで + 左ｸﾘｯｸで -"));
        control->OnMouseDown = [this, handler](QObject* sender, TMouseButton b, TShiftState shift, int x, int y) {
            Guarded(this, [&] { (this->*handler)(sender, b, shift, x, y); });
        };
        return control;
    };
    using SpinnerHandler = void (TForm1::*)(QObject*, TUDBtnType);
    // A layout choice's spinner: its range and start value are the choice's.
    auto spinner = [&](int left, int top, LayoutChoiceIndex choice, SpinnerHandler handler) {
        // The number field and its arrows are one control here, covering both places.
        const LayoutChoice& declared = LayoutChoices()[choice];
        auto* control = new TUpDown(declared.Minimum, declared.Maximum, *declared.Start, Panel1);
        place(control, left, top, 33 + 15, 20);
        control->OnClick = [this, handler](QObject* sender, TUDBtnType direction) {
            Guarded(this, [&] { (this->*handler)(sender, direction); });
        };
        control->OnEntered = [this, control, choice](QObject*, int value) {
            Guarded(this, [&] { ApplyTypedChoice(*control, choice, value); });
        };
        return control;
    };
    auto label = [&](const char* text, int left, int top, int width) {
        auto* control = new QLabel(QString::fromUtf8(text), Panel1);
        control->setFont(WindowFont(11));
        place(control, left, top, width, 11 + 2);
        return control;
    };

    Button2 = button("開く", 8, 6, &TForm1::Button2Click);
    Button1 = button("印刷", 8, 30, &TForm1::Button1Click);
    Button4 = button("ﾌｫﾝﾄ", 72, 6, &TForm1::Button4Click);
    Panel4 = panel("先頭ﾍﾟｰｼﾞ", 72, 30, &TForm1::Panel4MouseDown);
    Panel5 = panel(LayoutChoices()[SheetsAcrossChoice].Label, 136, 6, &TForm1::Panel5MouseDown);
    Panel6 = panel(LayoutChoices()[SheetsDownChoice].Label, 136, 30, &TForm1::Panel6MouseDown);
    Button3 = button("紙情報", 200, 6, &TForm1::Button3Click);
    Button5 = button("ﾘﾌﾚｯｼｭ", 200, 30, &TForm1::Button5Click);
    UpDown1 = spinner(266, 7, LineNumberChoice, &TForm1::UpDown1Click);
    Label1 = label(LayoutChoices()[LineNumberChoice].Label, 320, 9, 60);
    UpDown2 = spinner(266, 30, PartitionChoice, &TForm1::UpDown2Click);
    Label2 = label(LayoutChoices()[PartitionChoice].Label, 320, 32, 71);
    UpDown3 = spinner(400, 8, TopMarginChoice, &TForm1::UpDown3Click);
    Label3 = label(LayoutChoices()[TopMarginChoice].Label, 456, 9, 38);
    UpDown4 = spinner(400, 32, BottomMarginChoice, &TForm1::UpDown4Click);
    Label4 = label(LayoutChoices()[BottomMarginChoice].Label, 456, 32, 38);
    UpDown5 = spinner(504, 8, LeftMarginChoice, &TForm1::UpDown5Click);
    Label5 = label(LayoutChoices()[LeftMarginChoice].Label, 560, 9, 38);
    UpDown6 = spinner(504, 32, RightMarginChoice, &TForm1::UpDown6Click);
    Label6 = label(LayoutChoices()[RightMarginChoice].Label, 560, 32, 38);
}

void TForm1::ConnectCommands()
{
    auto command = [this](QAction* item, std::function<void()> work) {
        connect(item, &QAction::triggered, this, [this, work = std::move(work)] { Guarded(this, work); });
    };
    command(WindowMenus->OpenItem, [this] { Button2Click(); });
    command(WindowMenus->PrintItem, [this] { Button1Click(); });
    command(WindowMenus->PageTemplatesItem, [this] { EditPageTemplates(); });
    command(WindowMenus->SaveSettingsItem, [this] { WriteSavedSettings(CurrentSettings()); });
    command(WindowMenus->ResetSettingsItem, [] { DeleteSavedSettings(); });
    command(WindowMenus->CloseItem, [this] { close(); });
    // The keys run the commands the mouse runs on the tool bar's controls and the pictures.
    command(WindowMenus->NextSheetsItem, [this] { NextSheets(); });
    command(WindowMenus->PreviousSheetsItem, [this] { PreviousSheets(); });
    command(WindowMenus->FirstSheetsItem, [this] { PreviewBox1->SetStartPage(1); });
    command(WindowMenus->LastSheetsItem, [this] { ShowLastSheets(); });
    command(WindowMenus->ZoomInItem, [this] { ZoomIn(); });
    command(WindowMenus->ZoomOutItem, [this] { ZoomOut(); });

    auto* wheelZoom = new TWheelZoom(PreviewBox1->viewport());
    wheelZoom->OnStep = [this](int step) {
        Guarded(this, [&] {
            if (step > 0)
                ZoomIn();
            else
                ZoomOut();
        });
    };
    // A click on a picture gives the preview the focus, so that the arrows scroll it.
    PreviewBox1->setFocusPolicy(Qt::StrongFocus);
}

void TForm1::ApplyBoxDescription()
{
    DescribeBoxFont(*PreviewBox1->Font());
    PreviewBox1->SetColumn(*LayoutChoices()[SheetsAcrossChoice].Start);
    PreviewBox1->SetRow(*LayoutChoices()[SheetsDownChoice].Start);
    PreviewBox1->SetPrintOption(7);
    DescribeBoxFont(*PreviewBox1->OptionFont());
    PreviewBox1->SetFileName(CodePage::Ansi().FromUtf8(ReportCaption.toStdString()));
    fontDialogFont_ = *PreviewBox1->Font();
}

void TForm1::SetTabOrder()
{
    QWidget* order[] = {Panel4, Panel5, Panel6, Button2, Button1, Button3, Button4, Button5,
                        UpDown1, UpDown2, UpDown3, UpDown4, UpDown5, UpDown6, PreviewBox1};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

int TForm1::MenuBarHeight() const
{
    return MenuBar->sizeHint().height();
}

void TForm1::LayOutChildren()
{
    MenuBar->setGeometry(0, 0, width(), MenuBarHeight());
    Client->setGeometry(0, MenuBarHeight(), width(), std::max(0, height() - MenuBarHeight()));
    Panel1->setGeometry(0, 0, Client->width(), Px(ToolBarHeight));
    PreviewBox1->setGeometry(0, Px(ToolBarHeight), Client->width(), std::max(0, Client->height() - Px(ToolBarHeight)));
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOutChildren();
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    FormShow();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->geometry();
        const QSize outer = frameGeometry().size();
        move(std::max(0, (available.width() - outer.width()) / 2), std::max(0, (available.height() - outer.height()) / 2));
    }
    // The report comes after the window is shown, never inside a paint: the pass repaints at once
    // and may show a message box.  Later paints leave the document alone.
    // Saved settings come first, so that the first report is the report of the saved printer,
    // margins and font.
    QTimer::singleShot(0, this, [this] {
        if (pendingSettings_)
            ApplySettings(*std::exchange(pendingSettings_, std::nullopt));
        PrinterMenus->ShowPaperNotice();
        Guarded(this, [this] { ShowReport(); });
        if (!pendingOpen_.isEmpty())
            Guarded(this, [this] { OpenFile(std::exchange(pendingOpen_, QString())); });
        emit Started();
    });
}

void TForm1::FormShow()
{
    // The client area's size; the menu bar comes on top of it.
    resize(4 * PreviewBox1->ImageWidth() + 5, 2 * PreviewBox1->ImageHeight() + Px(ToolBarHeight) + 5 + MenuBarHeight());
}

void TForm1::TakePrinter(const PrinterChoice& choice)
{
    const BusyCursor busy(this);
    const std::optional<PrinterDeviceContext> looked = OpenWithin(choice, PrinterAnswerLimit);
    if (!looked)
        throw Exception("プリンタ " + (choice.Destination.empty() ? Printer().Handle().Name : choice.Destination) + " が応答しません");
    Printer().Choose(choice, *looked);
    PrinterMenus->ShowPaperNotice();
}

void TForm1::ChoosePrinter(const PrinterChoice& choice)
{
    TakePrinter(choice);
    if (document_->ReportShown()) {
        ShowReport();
    } else {
        PreviewBox1->Paginate();
        UpdateCaption();
    }
}

void TForm1::ChooseEncoding(const std::string& encoding)
{
    document_->SetEncodingChoice(encoding);
    if (!document_->ReportShown() && !document_->Path().isEmpty())
        OpenFile(document_->Path());
    else
        EncodingMenu->Show(encoding, {});
}

void TForm1::ChooseTypesetting(const Typesetting& typesetting)
{
    const BusyCursor busy(this);
    SetTypesetting(PreviewBox1->Document(), typesetting);
    UpdateCaption();
}

void TForm1::ChooseTabSize(std::optional<int> tabSize)
{
    const BusyCursor busy(this);
    if (tabSize)
        LayoutChoices()[TabSizeChoice].Set(*PreviewBox1, *tabSize);
    else
        PreviewBox1->SetDefaultExt(true);
    UpdateCaption();
}

void TForm1::EditPageTemplates()
{
    const std::optional<PageTemplates> chosen =
        AskPageTemplates(this, {PreviewBox1->HeaderFormat(), PreviewBox1->FooterFormat()});
    if (!chosen)
        return;
    const BusyCursor busy(this);
    PreviewBox1->SetHeaderFormat(chosen->Header);
    PreviewBox1->SetFooterFormat(chosen->Footer);
}

void TForm1::ShowReport()
{
    document_->ShowReport();
    setWindowTitle(ReportCaption);
    EncodingMenu->Show(document_->EncodingChoice(), {});
    PreviewBox1->SetFileName(CodePage::Ansi().FromUtf8(ReportCaption.toStdString()));
    PreviewBox1->SetTitle({});
    PreviewBox1->ShowPaperInfo();
}

void TForm1::UpdateCaption()
{
    if (document_->ReportShown())
        return;
    auto part = [](const QString& text) { return text.isEmpty() ? QString() : QStringLiteral(" - ") + text; };
    const QString noPage = QString::fromStdString(PreviewBox1->WhyNoPage());
    const int missing = CharactersWithoutAFace();
    const QString boxes = missing == 0 ? QString() : QStringLiteral(" - %1 文字はどのフォントにもありません").arg(missing);
    const QString aozora =
        PreviewBox1->Document().OffersAozora() ? QStringLiteral("青空文庫の注記があります (組版 → 青空文庫注記)") : QString();
    setWindowTitle(CaptionFileName(document_->Path()) + QStringLiteral(" - ") + QString::number(PreviewBox1->PageCount()) +
                   QStringLiteral(" Pages  ( ") + QString::number(PreviewBox1->PaperCount()) + QStringLiteral(" 枚 )") + boxes +
                   part(noPage) + part(aozora) + part(document_->ReadNotice()) + part(document_->RereadProblem()));
}

int TForm1::CharactersWithoutAFace()
{
    const TFont font = PreviewBox1->PrintedFont(); // the faces the layout has looked up
    if (!missing_ || missing_->Font != font.Name) {
        const auto found = ::CharactersWithoutAFace(font, PreviewBox1->TextCodePage(), PreviewBox1->Text());
        missing_ = MissingCount{font.Name, static_cast<int>(found.size())};
    }
    return missing_->Count;
}

QString TForm1::RunOpenDialog()
{
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters({QStringLiteral("ﾃｷｽﾄ文書 (*.txt)"), QStringLiteral("すべてのﾌｧｲﾙ (*)")});
    dialog.setSizeGripEnabled(true);
    if (!document_->Folder().isEmpty())
        dialog.setDirectory(document_->Folder());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

std::optional<TFont> TForm1::RunFontDialog()
{
    QFont current = ToQFont(fontDialogFont_);
    current.setPointSize(std::max(1, fontDialogFont_.Size()));
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, current, this);
    if (!accepted)
        return std::nullopt;
    return FromQFont(chosen, fontDialogFont_);
}

void TForm1::OpenFile(const QString& path)
{
    TakeFile(path, false);
}

TForm1::~TForm1()
{
    // A spinner with the focus reports its field as entered when the window's children go, after
    // this part of the window is gone: nothing may then reach it.
    for (TUpDown* spinner : {UpDown1, UpDown2, UpDown3, UpDown4, UpDown5, UpDown6})
        spinner->OnEntered = nullptr;
}

void TForm1::OpenAnotherFile(const QString& path)
{
    // An encoding forced for one file is no guide to the next: each is detected again.  A file
    // that cannot be read changes nothing, the choice for the file on screen included.
    const std::string forced = document_->EncodingChoice();
    document_->SetEncodingChoice({});
    try {
        OpenFile(path);
    } catch (...) {
        document_->SetEncodingChoice(forced);
        throw;
    }
}

void TForm1::TakeFile(const QString& path, bool reread)
{
    // Noted before reading: a save while the file is read and laid out is a change to read again.
    const std::optional<TFileWatch::Version> version = TFileWatch::VersionOf(path);
    // A file that cannot be read changes nothing.
    const TextDocument document = ReadTextFile(path, document_->EncodingChoice());
    const CodePage& codePage = *document.Code;
    // The header's %m is the time of the text on screen, read again or not.
    PreviewBox1->SetFileModified(QFileInfo(path).lastModified());
    if (reread) {
        PreviewBox1->RefreshDocument(document.Text, codePage);
    } else {
        PreviewBox1->SetFileName(path.toStdString(), CodePage::Utf8());
        PreviewBox1->SetTitle(path == titled_.Path ? titled_.Title : std::string());
        PreviewBox1->SetDocument(document.Text, codePage);
    }
    EncodingMenu->Show(document_->EncodingChoice(), document.Encoding);
    QStringList notices;
    for (const std::string& notice : {ZeroByteCutMessage(document.Cut), document.ChangedWhileRead}) {
        if (!notice.empty())
            notices << QString::fromStdString(notice);
    }
    document_->FileTaken(path, version, notices.join(QStringLiteral(" - ")));
    missing_.reset();
    UpdateCaption();
}

bool TForm1::ReloadChangedFile()
{
    // A job's sheets are recorded from the document as it stands until the job is handed over.
    if (Printer().Printing())
        return false;
    if (document_->ReportShown() || document_->Path().isEmpty())
        return true;
    const int startPage = PreviewBox1->StartPage();
    const QPoint scrolled(PreviewBox1->horizontalScrollBar()->value(), PreviewBox1->verticalScrollBar()->value());
    // Nobody asked for this reading: a failure keeps the document and says so in the caption,
    // where no message box can come up over whatever the user is doing.
    try {
        TakeFile(document_->Path(), true);
    } catch (...) {
        document_->SetRereadProblem(CurrentErrorMessage());
        UpdateCaption();
        return true;
    }
    Guarded(this, [&] {
        if (startPage <= PreviewBox1->PageCount())
            PreviewBox1->SetStartPage(startPage);
        else
            ShowLastSheets();
        PreviewBox1->horizontalScrollBar()->setValue(scrolled.x());
        PreviewBox1->verticalScrollBar()->setValue(scrolled.y());
    });
    return true;
}

void TForm1::Button2Click()
{
    const QString path = RunOpenDialog();
    if (!path.isEmpty())
        OpenAnotherFile(path);
}

void TForm1::Button1Click()
{
    // A long job keeps the window busy (it repaints, but takes no input): say so with the cursor.
    const BusyCursor busy(this);
    PreviewBox1->Print(1);
}

void TForm1::Button3Click()
{
    ShowReport();
}

void TForm1::Button4Click()
{
    const std::optional<TFont> chosen = RunFontDialog();
    if (!chosen)
        return;
    fontDialogFont_ = *chosen;
    PreviewBox1->SetFont(&fontDialogFont_);
    UpdateCaption();
}

void TForm1::Button5Click()
{
    PreviewBox1->SetFont(&fontDialogFont_);
}

void TForm1::Panel4MouseDown(QObject*, TMouseButton Button, TShiftState, int, int)
{
    if (Button == TMouseButton::mbRight)
        NextSheets();
    else if (Button == TMouseButton::mbLeft)
        PreviousSheets();
}

void TForm1::NextSheets()
{
    TPreviewBox& box = *PreviewBox1;
    const SheetPlan plan = box.Plan();
    if (plan.PageSheetsAway(box.StartPage(), box.ImageCount()) <= box.PageCount())
        box.SetStartPage(plan.PageSheetsAway(box.StartPage(), 1));
}

void TForm1::PreviousSheets()
{
    TPreviewBox& box = *PreviewBox1;
    const SheetPlan plan = box.Plan();
    if (plan.SheetOf(box.StartPage()) > 1)
        box.SetStartPage(plan.PageSheetsAway(box.StartPage(), -1));
}

void TForm1::ShowLastSheets()
{
    // A right press moves on while the sheets after the grid still hold a page.
    const TPreviewBox& box = *PreviewBox1;
    const SheetPlan plan = box.Plan();
    int start = box.StartPage();
    while (plan.PageSheetsAway(start, box.ImageCount()) <= box.PageCount())
        start = plan.PageSheetsAway(start, 1);
    PreviewBox1->SetStartPage(start);
}

void TForm1::Panel5MouseDown(QObject*, TMouseButton Button, TShiftState, int, int)
{
    PreviewBox1->SetColumn(GridStep(PreviewBox1->Column(), SheetsAcrossChoice, Button));
}

void TForm1::Panel6MouseDown(QObject*, TMouseButton Button, TShiftState, int, int)
{
    PreviewBox1->SetRow(GridStep(PreviewBox1->Row(), SheetsDownChoice, Button));
}

void TForm1::PreviewBox1MouseDown(QObject*, TMouseButton Button, TShiftState, int, int)
{
    if (Button == TMouseButton::mbRight)
        ZoomIn();
    else if (Button == TMouseButton::mbLeft)
        ZoomOut();
}

void TForm1::ZoomIn()
{
    if (PreviewBox1->Ratio() < LayoutChoices()[ZoomChoice].Maximum)
        PreviewBox1->SetRatio(PreviewBox1->Ratio() + ZoomStep);
}

void TForm1::ZoomOut()
{
    if (PreviewBox1->Ratio() > LayoutChoices()[ZoomChoice].Minimum)
        PreviewBox1->SetRatio(PreviewBox1->Ratio() - ZoomStep);
}

void TForm1::ApplyTypedChoice(TUpDown& spinner, LayoutChoiceIndex choice, int value)
{
    const LayoutChoice& declared = LayoutChoices()[choice];
    if (value != *declared.Get(*PreviewBox1)) {
        const BusyCursor busy(this);
        declared.Set(*PreviewBox1, value);
        UpdateCaption();
    }
    spinner.setValue(*declared.Get(*PreviewBox1)); // a margin the printer raised shows raised
}

void TForm1::UpDown1Click(QObject*, TUDBtnType Button)
{
    PreviewBox1->SetLineNumber(PreviewBox1->LineNumber() + (Button == TUDBtnType::btNext ? 1 : -1));
    UpdateCaption();
}

void TForm1::UpDown2Click(QObject*, TUDBtnType Button)
{
    PreviewBox1->SetPartition(PreviewBox1->Partition() + (Button == TUDBtnType::btNext ? 1 : -1));
    UpdateCaption();
}

void TForm1::UpDown3Click(QObject*, TUDBtnType)
{
    PreviewBox1->SetPITopMargin(static_cast<TPercent>(UpDown3->Position()));
    UpdateCaption();
}

void TForm1::UpDown4Click(QObject*, TUDBtnType)
{
    PreviewBox1->SetPIBottomMargin(static_cast<TPercent>(UpDown4->Position()));
    UpdateCaption();
}

void TForm1::UpDown5Click(QObject*, TUDBtnType)
{
    PreviewBox1->SetPILeftMargin(static_cast<TPercent>(UpDown5->Position()));
    UpdateCaption();
}

void TForm1::UpDown6Click(QObject*, TUDBtnType)
{
    PreviewBox1->SetPIRightMargin(static_cast<TPercent>(UpDown6->Position()));
    UpdateCaption();
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* across = PreviewBox1->horizontalScrollBar();
    QScrollBar* down = PreviewBox1->verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Up:
        down->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        down->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_Left:
        across->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        across->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.front().isLocalFile())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString path = urls.front().toLocalFile();
    Guarded(this, [&] { OpenAnotherFile(path); });
}
