#pragma once
// TForm1: the tool's window.  A menu bar above the client area holds the window's commands with
// their keys (ファイル, 表示) and picks the printer, paper, orientation, encoding and typesetting (組版).  In the client area, a tool bar of buttons, clickable panels and spinners across
// the top sets the preview box's properties; the box fills the rest.  What it shows (the report or
// a file) is its TOpenDocument, from which the caption is made: "紙情報" while the report is
// shown, else the open file's name with its page and sheet counts.

#include "Frame/ClickPanel.h"
#include "Frame/EncodingMenu.h"
#include "Frame/OpenDocument.h"
#include "Frame/PrinterMenus.h"
#include "Frame/SavedSettings.h"
#include "Frame/TypesettingMenu.h"
#include "Frame/UpDown.h"
#include "Frame/WindowMenus.h"
#include "PrevBox/LayoutChoices.h"
#include "PrevBox/PrevBox.h"

#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>

#include <memory>
#include <optional>

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Builds the window as its description says; throws when the preview box has no printer.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Opens a file in the encoding chosen for files, without the dialog (the file given on the
    // command line, after the saved or given encoding).
    void OpenFile(const QString& path);
    // Opens a file as "開く" and a drop do: detected again, whatever encoding was forced before.
    void OpenAnotherFile(const QString& path);

    // The menu bar and its menus, above the client area.
    QMenuBar* MenuBar;
    TWindowMenus* WindowMenus;
    TPrinterMenus* PrinterMenus;
    TEncodingMenu* EncodingMenu;
    TTypesettingMenu* TypesettingMenu;
    // The client area: the tool bar and the box, placed as the window's description says.
    QWidget* Client;

    // The controls, named as in the window's description.
    QFrame* Panel1;
    QPushButton* Button2;
    QPushButton* Button1;
    QPushButton* Button4;
    TPanel* Panel4;
    TPanel* Panel5;
    TPanel* Panel6;
    QPushButton* Button3;
    QPushButton* Button5;
    TUpDown* UpDown1;
    QLabel* Label1;
    TUpDown* UpDown2;
    QLabel* Label2;
    TUpDown* UpDown3;
    QLabel* Label3;
    TUpDown* UpDown4;
    QLabel* Label4;
    TUpDown* UpDown5;
    QLabel* Label5;
    TUpDown* UpDown6;
    QLabel* Label6;
    TPreviewBox* PreviewBox1;

    // The font dialog's font as the window keeps it: the box's font at the start, replaced only
    // when the user presses OK in the dialog.
    const TFont& FontDialogFont() const { return fontDialogFont_; }
    // The file last chosen in the open dialog (or opened another way).
    const QString& OpenDialogFileName() const { return document_->Path(); }

    // Handlers.
    void Button2Click();
    void Button1Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Panel4MouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Panel5MouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Panel6MouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void PreviewBox1MouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void UpDown1Click(QObject* Sender, TUDBtnType Button);
    void UpDown2Click(QObject* Sender, TUDBtnType Button);
    void UpDown3Click(QObject* Sender, TUDBtnType Button);
    void UpDown4Click(QObject* Sender, TUDBtnType Button);
    void UpDown5Click(QObject* Sender, TUDBtnType Button);
    void UpDown6Click(QObject* Sender, TUDBtnType Button);
    // A number typed into a layout choice's spinner and entered: set through the choice's setter,
    // as the arrows set it, and the spinner then shows what the box holds.
    void ApplyTypedChoice(TUpDown& spinner, LayoutChoiceIndex choice, int value);
    void FormShow();
    // The commands of "先頭ﾍﾟｰｼﾞ" (a right press, a left press) and of a picture (a right press
    // zooms in, a left press out), which the keys and the wheel run too.
    void NextSheets();
    void PreviousSheets();
    void ZoomIn();
    void ZoomOut();
    // End: StartPage as far as right presses on "先頭ﾍﾟｰｼﾞ" would take it.
    void ShowLastSheets();
    // Takes a printer, paper or orientation chosen in the menus: the printer is asked first,
    // with a time limit; the report is rebuilt when it is shown, else the document laid out again.
    void ChoosePrinter(const PrinterChoice& choice);

    // The encoding files are read in (see platform/text/Encodings.h; empty: detected).  The open
    // file, if any, is read again in it.
    void ChooseEncoding(const std::string& encoding);

    // Takes the 組版 menu's choices: the document (or the report) is laid out again with them.
    void ChooseTypesetting(const Typesetting& typesetting);
    // Takes the タブ幅 menu's tab size (none: by the file's extension): the document is laid out
    // again with it.
    void ChooseTabSize(std::optional<int> tabSize);

    // The 体裁 dialog: the header's and the footer's templates, the sheets laid out again with
    // those accepted.
    void EditPageTemplates();

    // The open file changed on disk: read it again with the same encoding choice, keeping the
    // grid where the new text still has it.  False while a print job is being drawn or handed
    // over (ask again later); the report shown instead of the file leaves it alone.
    bool ReloadChangedFile();

    // The file to open once the start-up report is shown, and the title (--title) its header and
    // print job give it in place of its name; empty: its name.
    void OpenAfterStart(const QString& path, const std::string& title = {})
    {
        pendingOpen_ = path;
        titled_ = {path, title};
    }
    // Saved settings to apply once the start-up report is shown, before a file is opened.
    void ApplyAfterStart(const SavedSettings& settings) { pendingSettings_ = settings; }

    // What 設定を保存 saves: the font dialog's font, the spinners' positions, the grid, the zoom,
    // the typesetting, the header's and the footer's templates, the printer choice, the encoding
    // choice and the open dialog's folder.
    SavedSettings CurrentSettings() const;
    // Applies saved settings as if the user had set them one by one: each through the control
    // that sets it (the spinners' fields included), the printer first.
    void ApplySettings(const SavedSettings& settings);
    // The spinner of each layout choice, indexed by LayoutChoiceIndex (null for a choice without one).
    PerLayoutChoice<TUpDown*> LayoutSpinners() const { return {UpDown1, UpDown2, UpDown3, UpDown4, UpDown5, UpDown6}; }
    // Makes the choice the printer's, once it has answered within the time limit; the document
    // is not laid out again.
    void TakePrinter(const PrinterChoice& choice);

signals:
    // The start-up report has been shown (or has failed with a message).
    void Started();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Arrow keys that no control took scroll the preview.
    void keyPressEvent(QKeyEvent* event) override;

protected:
    // What the open dialog gives: a path, or empty when cancelled.
    virtual QString RunOpenDialog();
    // What the font dialog gives: the chosen font, or nothing when cancelled.
    virtual std::optional<TFont> RunFontDialog();

private:
    void BuildToolBar();
    void ConnectCommands();
    void ApplyBoxDescription();
    void SetTabOrder();
    void ShowReport();
    void UpdateCaption();
    // How many characters of the open text no installed face has, counted once a text and font.
    int CharactersWithoutAFace();
    // Reads the file into the box, as a file opened anew, or as the open file read again after a
    // change on disk (a text that grew is laid out on from its last page).
    void TakeFile(const QString& path, bool reread);
    void LayOutChildren();
    int MenuBarHeight() const;

    TFont fontDialogFont_;
    std::unique_ptr<TOpenDocument> document_;
    QString pendingOpen_;
    struct TitledFile {
        QString Path;
        std::string Title;
    } titled_;
    std::optional<SavedSettings> pendingSettings_;
    struct MissingCount {
        std::string Font;
        int Count;
    };
    std::optional<MissingCount> missing_; // of the text as it was last taken
    bool shown_ = false;
};
