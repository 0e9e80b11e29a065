// Saved start values: 設定を保存 writes them, the next start applies them as if the user had set
// them one by one, 設定を初期化 deletes them, nothing is written unasked, and a file that is
// corrupt or out of range gives the window's own start values.  Every test has a config folder of
// its own (XDG_CONFIG_HOME), on the private CUPS server.

#include "app/Startup.h"
#include "platform/printer/Printer.h"
#include "support/Cups.h"
#include "support/MessageBoxes.h"
#include "support/ScriptedForm.h"
#include "support/ShowForm.h"

#include <QAction>
#include <QDirIterator>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace {

class SavedSettingsTest : public CupsServerTest {
protected:
    void SetUp() override
    {
        CupsServerTest::SetUp();
        if (IsSkipped())
            return;
        oldConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        KeepQtDialogStateIn(qtDialogState_.path()); // as the program does before its window
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", oldConfig_);
        Printer().Choose({});
    }

    // A window started as the program starts it, with the saved settings.
    template <class Form = ScriptedForm>
    static std::unique_ptr<Form> Start()
    {
        auto form = std::make_unique<Form>();
        form->ApplyAfterStart(SettingsForStart(CommandLine{}));
        EXPECT_TRUE(ShowUntilStarted(*form));
        return form;
    }

    void WriteConfig(const std::string& bytes)
    {
        QDir().mkpath(config_.filePath(QStringLiteral("kamiview")));
        std::ofstream(SavedSettingsPath().toStdString(), std::ios::binary) << bytes;
    }

    // Every file under the config folder.
    QStringList ConfigFiles() const
    {
        QStringList files;
        QDirIterator it(config_.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }

    QTemporaryDir config_;
    QTemporaryDir files_;
    QTemporaryDir qtDialogState_;
    QByteArray oldConfig_;
};

// Runs `open`, notes the folder of the file dialog it shows and cancels the dialog.
QString OpenDialogFolder(const std::function<void()>& open)
{
    QString folder;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            folder = dialog->directory().absolutePath();
            dialog->reject();
        }
    });
    open();
    return folder;
}

} // namespace

TEST_F(SavedSettingsTest, SavedValuesComeBackAtTheNextStart)
{
    const QString path = files_.filePath(QStringLiteral("note.txt"));
    std::ofstream(path.toStdString(), std::ios::binary) << "日本語のテキスト\r\n";
    QSize startSize;
    {
        const std::unique_ptr<ScriptedForm> form = Start();
        startSize = form->size();
        // As the user would: the font dialog's font, three spinners, the grid, the zoom, a
        // printer with its paper and orientation, an encoding, a file (its folder).
        TFont font = form->FontDialogFont();
        font.Name = "IPAMincho";
        font.SetSize(14);
        form->NextFont = font;
        form->Button4Click();
        form->UpDown1->stepBy(1);
        form->UpDown1->stepBy(1);
        form->UpDown2->stepBy(1);
        for (int step = 0; step < 6; ++step)
            form->UpDown3->stepBy(1);
        form->Panel5MouseDown(nullptr, TMouseButton::mbLeft, 0, 0, 0);
        form->Panel6MouseDown(nullptr, TMouseButton::mbRight, 0, 0, 0);
        form->WindowMenus->ZoomInItem->trigger();
        form->ChoosePrinter(WithOrientation(WithPaper(WithPrinter({}, "KV300"), "iso_a4_210x297mm"), true));
        form->ChooseEncoding("EUC-JP");
        form->OpenFile(path);
        ASSERT_TRUE(ConfigFiles().isEmpty());
        form->WindowMenus->SaveSettingsItem->trigger();
    }
    Printer().Choose({});
    ASSERT_EQ(ConfigFiles(), QStringList{SavedSettingsPath()});

    const std::unique_ptr<TForm1> form = Start<TForm1>();
    TPreviewBox& box = *form->PreviewBox1;
    // Sized and centred by the default printer's rule first, as a start without settings.
    EXPECT_EQ(form->size(), startSize);
    EXPECT_EQ(form->windowTitle(), "紙情報");
    EXPECT_EQ(form->FontDialogFont().Name, "IPAMincho");
    EXPECT_EQ(form->FontDialogFont().Size(), 14);
    EXPECT_EQ(box.Font()->Name, "IPAMincho");
    // Spinner fields and properties: 0 + 2 line-number digits, 1 + 1 pages a sheet, 76 + 6 top.
    EXPECT_EQ(form->UpDown1->value(), 2);
    EXPECT_EQ(box.LineNumber(), 2);
    EXPECT_EQ(form->UpDown2->value(), 2);
    EXPECT_EQ(box.Partition(), 2);
    EXPECT_EQ(form->UpDown3->value(), 82);
    EXPECT_EQ(box.PITopMargin(), 82);
    EXPECT_EQ(box.PIBottomMargin(), 92);
    // The grid 4 - 1 by 2 + 1, the zoom 20 + 10.
    EXPECT_EQ(box.Column(), 3);
    EXPECT_EQ(box.Row(), 3);
    EXPECT_EQ(box.Ratio(), 30);
    // KV300 with A4 turned: the report is about it (A4 at 300 dpi turned is 3508 x 2479).
    EXPECT_EQ(Printer().Choice().Destination, "KV300");
    EXPECT_NE(CodePage::Ansi().ToUtf8(box.Text()).find("3508×2479 pixel"), std::string::npos);
    // The encoding stays forced: the UTF-8 file is read as EUC-JP.
    form->OpenFile(path);
    EXPECT_EQ(box.TextCodePage().Name(), "EUC-JP");

    // ﾘﾌﾚｯｼｭ and the spinners go on from there.
    box.Font()->Name = "changed elsewhere";
    form->Button5Click();
    EXPECT_EQ(box.Font()->Name, "IPAMincho");
    form->UpDown3->stepBy(1);
    EXPECT_EQ(box.PITopMargin(), 83);
    form->UpDown1->stepBy(-1);
    EXPECT_EQ(box.LineNumber(), 1);
    // The open dialog starts in the folder of the file opened last.
    EXPECT_EQ(OpenDialogFolder([&] { form->Button2Click(); }), files_.path());

    // 設定を初期化 deletes the file, and the next start is the window's own.
    form->WindowMenus->ResetSettingsItem->trigger();
    EXPECT_TRUE(ConfigFiles().isEmpty());
    const std::unique_ptr<ScriptedForm> fresh = Start();
    EXPECT_EQ(fresh->PreviewBox1->Column(), 4);
}

// ctest also runs this one alone: Qt works out where its own dialogs' state goes once a process.
TEST_F(SavedSettingsTest, NothingIsWrittenWhenNothingWasSaved)
{
    const QString path = files_.filePath(QStringLiteral("note.txt"));
    std::ofstream(path.toStdString(), std::ios::binary) << "text\r\n";
    {
        const std::unique_ptr<TForm1> form = Start<TForm1>();
        form->OpenFile(path);
        form->UpDown2->stepBy(1);
        form->WindowMenus->ZoomInItem->trigger();
        form->ChoosePrinter(WithPrinter({}, "KV300"));
        form->ChooseEncoding("UTF-8");
        // Qt's dialogs, cancelled: they keep their own state, but not in the config folder.
        EXPECT_EQ(OpenDialogFolder([&] { form->Button2Click(); }), files_.path());
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        form->Button4Click();
        form->close();
    }
    EXPECT_TRUE(ConfigFiles().isEmpty()) << ConfigFiles().join(u' ').toStdString();
    EXPECT_TRUE(ReadSavedSettings() == SavedSettings{});
}

TEST_F(SavedSettingsTest, AValueThatIsWrongGivesTheStartValue)
{
    struct Case {
        const char* name;
        std::string file;
        SavedSettings expected;
    };
    const std::string outOfRange = "[font]\nname=\nheight=0\npixelsPerInch=96\nstyle=16\ncolor=-1\ncharset=128\n"
                                   "[layout]\nlineNumberDigits=9\npagesPerSheet=0\ntopMargin=-1\nbottomMargin=101\n"
                                   "leftMargin=abc\nrightMargin=12.5\n"
                                   "[preview]\ncolumns=17\nrows=0\nzoom=5\n"
                                   "[printer]\npaper=\norientation=sideways\n"
                                   "[text]\nencoding=klingon\n[openDialog]\nfolder=\n"
                                   "[typesetting]\nkinsoku=yes\ngrid=40x0\ngridLines=1\n";
    auto with = [](const std::function<void(SavedSettings&)>& set) {
        SavedSettings settings;
        set(settings);
        return settings;
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"not a settings file", std::string("\x00\xff\xfe[[[\n=\n\x01\x02garbage\n", 20), {}},
        {"every value out of its range", outOfRange, {}},
        {"the right ones among wrong ones", "[preview]\ncolumns=17\nrows=3\nzoom=100\n[layout]\nlineNumberDigits=-8\n",
         with([](SavedSettings& s) {
             s.Layout[LineNumberChoice] = -8;
             s.Layout[SheetsDownChoice] = 3;
             s.Layout[ZoomChoice] = 100;
         })},
        {"a font without its height", "[font]\nname=IPAMincho\npixelsPerInch=96\nstyle=0\ncolor=0\ncharset=128\n", {}},
        {"automatic", "[text]\nencoding=automatic\n", with([](SavedSettings& s) { s.Encoding = ""; })},
        {"an alias of an encoding", "[text]\nencoding=sjis\n", with([](SavedSettings& s) { s.Encoding = "windows-31j"; })},
        {"typesetting", "[typesetting]\nkinsoku=true\ngrid=none\ngridLines=false\n", with([](SavedSettings& s) {
             s.Switches[KinsokuSwitch] = true;
             s.Grid = GridSize{};
             s.Switches[GridLinesSwitch] = false;
         })},
        {"a tab size", "[layout]\ntabSize=0\n", with([](SavedSettings& s) { s.Layout[TabSizeChoice] = 0; })},
        {"a tab size out of its range", "[layout]\ntabSize=33\n", {}},
        {"templates", "[page]\nheader=%f\\t%p\nfooter=\n", with([](SavedSettings& s) {
             s.HeaderFormat = "%f\t%p";
             s.FooterFormat = "";
         })},
    };
    for (const Case& c : cases) {
        WriteConfig(c.file);
        EXPECT_TRUE(ReadSavedSettings() == c.expected) << c.name;
    }
    // A folder where the file should be.
    QFile::remove(SavedSettingsPath());
    ASSERT_TRUE(QDir().mkpath(SavedSettingsPath()));
    EXPECT_TRUE(ReadSavedSettings() == SavedSettings{});
    ASSERT_TRUE(QDir(SavedSettingsPath()).removeRecursively());

    // The window starts as without a file, and says nothing.
    WriteConfig(outOfRange + "[printer]\ndestination=GONE\n");
    std::unique_ptr<ScriptedForm> form;
    EXPECT_TRUE(MessageShownBy([&] { form = Start(); }).Text.isEmpty());
    EXPECT_EQ(form->PreviewBox1->Column(), 4);
    EXPECT_EQ(form->PreviewBox1->Row(), 2);
    EXPECT_EQ(form->PreviewBox1->Ratio(), 20);
    EXPECT_EQ(form->UpDown1->value(), 0);
    EXPECT_EQ(form->UpDown3->value(), 76);
    EXPECT_EQ(form->PreviewBox1->PIBottomMargin(), 92);
    EXPECT_EQ(form->FontDialogFont().Name, "ＭＳ ゴシック");
    EXPECT_EQ(Printer().Choice(), PrinterChoice{});
}

// The first report is the report of the saved printer, margins and font: KV300 is 300 dpi, so a
// left margin of 1 inch is 300 pixels and a top one of 0.90 inches 270; the font is
// IPAMincho at 14 points (-19 pixels at 96 dpi).
TEST_F(SavedSettingsTest, TheFirstReportShowsTheSavedValues)
{
    WriteConfig("[printer]\ndestination=KV300\n[layout]\nleftMargin=100\ntopMargin=90\n"
                "[font]\nname=IPAMincho\nheight=-19\npixelsPerInch=96\nstyle=0\ncolor=0\ncharset=128\n");
    int reports = 0;
    auto form = std::make_unique<TForm1>();
    form->ApplyAfterStart(SettingsForStart(CommandLine{}));
    form->PreviewBox1->OnPreviewed = [&](QObject*) {
        reports += form->windowTitle() == QStringLiteral("紙情報") && !form->PreviewBox1->Text().empty();
    };
    ASSERT_TRUE(ShowUntilStarted(*form));
    const std::string report = CodePage::Ansi().ToUtf8(form->PreviewBox1->Text());
    EXPECT_NE(report.find("2550×3300 pixel"), std::string::npos) << report;
    EXPECT_NE(report.find("左余白, 上余白\r\n  300, 270 pixel"), std::string::npos) << report;
    EXPECT_NE(report.find("フォント名\r\n  IPAMincho"), std::string::npos) << report;
    EXPECT_EQ(reports, 1) << "one report, made once the saved values are in place";
}

// What is saved is what the box took: a margin below the printer's smallest is raised to it
// (KV600's borders are 12 points, 0.17 inch), a typed line-number count the box refuses is not
// saved.
TEST_F(SavedSettingsTest, TheBoxsOwnValuesAreSaved)
{
    const std::unique_ptr<ScriptedForm> form = Start();
    form->UpDown3->setValue(5);
    form->UpDown3Click(form->UpDown3, TUDBtnType::btNext);
    ASSERT_EQ(form->UpDown3->value(), 5);
    ASSERT_EQ(form->PreviewBox1->PITopMargin(), 17);
    form->WindowMenus->SaveSettingsItem->trigger();
    EXPECT_EQ(ReadSavedSettings().Layout[TopMarginChoice], 17);
    EXPECT_EQ(ReadSavedSettings().Layout[LineNumberChoice], 0);
}

TEST_F(SavedSettingsTest, APaperThePrinterLacksIsSaidAndTheDefaultPrinterStays)
{
    WriteConfig("[printer]\ndestination=KV300\npaper=iso_a3_297x420mm\n[preview]\ncolumns=2\n");
    std::unique_ptr<ScriptedForm> form;
    const ShownMessage shown = MessageShownBy([&] { form = Start(); });
    EXPECT_TRUE(shown.Text.contains(QStringLiteral("KV300"))) << shown.Text.toStdString();
    EXPECT_EQ(Printer().Choice(), PrinterChoice{});
    EXPECT_EQ(form->PreviewBox1->Column(), 2); // the rest is applied
}

TEST_F(SavedSettingsTest, TheCommandLinesPrinterAndEncodingWin)
{
    WriteConfig("[printer]\ndestination=KV300\norientation=landscape\n[text]\nencoding=EUC-JP\n[preview]\nrows=5\n");
    const SavedSettings plain = SettingsForStart(ParseCommandLine({}));
    EXPECT_EQ(plain.Printer, "KV300");
    EXPECT_EQ(plain.Encoding, "EUC-JP");
    const SavedSettings chosen =
        SettingsForStart(ParseCommandLine({QStringLiteral("-P"), QStringLiteral("KVPS"), QStringLiteral("--encoding"), QStringLiteral("utf8")}));
    EXPECT_EQ(chosen.Printer, std::nullopt);
    EXPECT_EQ(chosen.Landscape, std::nullopt);
    EXPECT_EQ(chosen.Encoding, std::nullopt);
    EXPECT_EQ(chosen.Layout[SheetsDownChoice], 5);
}

TEST_F(SavedSettingsTest, TypesettingIsSavedAndTheCommandLineTurnsItOn)
{
    {
        const std::unique_ptr<ScriptedForm> form = Start();
        form->ChooseTypesetting(Typesetting{true, GridSize{40, 30}, true, true, 1, true});
        form->WindowMenus->SaveSettingsItem->trigger();
    }
    {
        const std::unique_ptr<TForm1> form = Start<TForm1>();
        EXPECT_TRUE(form->PreviewBox1->Kinsoku());
        EXPECT_EQ(form->PreviewBox1->Grid(), QSize(40, 30));
        EXPECT_TRUE(form->PreviewBox1->GridLines());
        EXPECT_TRUE(form->PreviewBox1->Vertical());
        EXPECT_EQ(form->PreviewBox1->SideBySideDigits(), 1);
        EXPECT_TRUE(form->PreviewBox1->FormFeed());
        form->ChooseTypesetting(Typesetting{});
        form->WindowMenus->SaveSettingsItem->trigger();
    }
    const std::unique_ptr<TForm1> plain = Start<TForm1>();
    EXPECT_FALSE(plain->PreviewBox1->Kinsoku());
    EXPECT_EQ(plain->PreviewBox1->Grid(), QSize(0, 0));

    const SavedSettings chosen = SettingsForStart(ParseCommandLine({"--kinsoku", "--grid", "20x20", "--grid-lines", "--vertical"}));
    EXPECT_EQ(chosen.Switches[KinsokuSwitch], true);
    EXPECT_EQ(chosen.Grid, (GridSize{20, 20}));
    EXPECT_EQ(chosen.Switches[GridLinesSwitch], true);
    EXPECT_EQ(chosen.Switches[VerticalSwitch], true);
    EXPECT_EQ(chosen.Layout[SideBySideDigitsChoice], 2); // as saved: Typesetting{}'s
    EXPECT_EQ(SettingsForStart(ParseCommandLine({"--tcy", "0"})).Layout[SideBySideDigitsChoice], 0);
    EXPECT_EQ(SettingsForStart(ParseCommandLine({"--form-feed"})).Switches[FormFeedSwitch], true);
    EXPECT_EQ(SettingsForStart(ParseCommandLine({})).Switches[KinsokuSwitch], false); // as saved
}

// Templates keep their tabs, commas, leading spaces and percent signs through the file.
TEST_F(SavedSettingsTest, TemplatesAreSavedAndTheCommandLinesWin)
{
    const std::string header = " %f, %F\t第%p頁\t%m{%Y-%m-%d %H:%M} @%%";
    {
        const std::unique_ptr<ScriptedForm> form = Start();
        form->PreviewBox1->SetHeaderFormat(header);
        form->PreviewBox1->SetFooterFormat("\t%p/%P");
        form->WindowMenus->SaveSettingsItem->trigger();
    }
    EXPECT_EQ(ReadSavedSettings().HeaderFormat, header);
    {
        const std::unique_ptr<TForm1> form = Start<TForm1>();
        EXPECT_EQ(form->PreviewBox1->HeaderFormat(), header);
        EXPECT_EQ(form->PreviewBox1->FooterFormat(), "\t%p/%P");
    }
    const SavedSettings chosen = SettingsForStart(ParseCommandLine({"--header", "%q"}));
    EXPECT_EQ(chosen.HeaderFormat, "%q");
    EXPECT_EQ(chosen.FooterFormat, "\t%p/%P"); // as saved
}

TEST_F(SavedSettingsTest, SettingsThatCannotBeWrittenAreAMessage)
{
    // A file where the settings' folder should be.
    std::ofstream(config_.filePath(QStringLiteral("kamiview")).toStdString()) << "in the way";
    const std::unique_ptr<ScriptedForm> form = Start();
    const ShownMessage shown = MessageShownBy([&] { form->WindowMenus->SaveSettingsItem->trigger(); });
    EXPECT_TRUE(shown.Text.startsWith(QStringLiteral("設定を保存できません"))) << shown.Text.toStdString();
    EXPECT_TRUE(form->isVisible());
}

// A tab size is saved only when one was chosen; without one the extension decides at the next
// start, and --tab-size replaces the saved one.
TEST_F(SavedSettingsTest, ATabSizeChosenIsSavedAndTheCommandLinesWins)
{
    const QString path = files_.filePath(QStringLiteral("tabs.c"));
    std::ofstream(path.toStdString(), std::ios::binary) << "a\tb\r\n";
    {
        const std::unique_ptr<ScriptedForm> form = Start();
        form->ChooseTabSize(3);
        form->WindowMenus->SaveSettingsItem->trigger();
    }
    EXPECT_EQ(ReadSavedSettings().Layout[TabSizeChoice], 3);
    {
        const std::unique_ptr<TForm1> form = Start<TForm1>();
        form->OpenFile(path);
        EXPECT_FALSE(form->PreviewBox1->DefaultExt());
        EXPECT_EQ(form->PreviewBox1->TabSize(), 3);
        form->ChooseTabSize(std::nullopt);
        form->WindowMenus->SaveSettingsItem->trigger();
    }
    EXPECT_EQ(ReadSavedSettings().Layout[TabSizeChoice], std::nullopt);
    QSettings file(SavedSettingsPath(), QSettings::IniFormat);
    EXPECT_FALSE(file.contains(QStringLiteral("layout/tabSize")));
    {
        const std::unique_ptr<TForm1> form = Start<TForm1>();
        form->OpenFile(path);
        EXPECT_TRUE(form->PreviewBox1->DefaultExt());
        EXPECT_EQ(form->PreviewBox1->TabSize(), 4); // a .c file's
    }

    WriteConfig("[layout]\ntabSize=3\n");
    EXPECT_EQ(SettingsForStart(ParseCommandLine({})).Layout[TabSizeChoice], 3);
    EXPECT_EQ(SettingsForStart(ParseCommandLine({"--tab-size", "5"})).Layout[TabSizeChoice], 5);
    // The window takes only the numbers it is told to: --columns is for printing.
    EXPECT_EQ(SettingsForStart(ParseCommandLine({"--columns", "2"})).Layout[PartitionChoice], std::nullopt);
}
