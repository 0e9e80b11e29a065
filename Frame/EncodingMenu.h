#pragma once
// The menu bar's 文字コード menu: automatic detection or one forced encoding, with the encoding
// in use shown beside 自動判別 when a file was read with detection.

#include <QObject>

#include <functional>
#include <string>

class QMenu;
class QMenuBar;

class TEncodingMenu : public QObject {
    Q_OBJECT
public:
    explicit TEncodingMenu(QMenuBar* bar);

    QMenu* Menu;
    // Called with the choice an item makes: an encoding name (see platform/text/Encodings.h), or
    // empty for automatic.
    std::function<void(const std::string&)> OnChoose;

    // The choice (empty: automatic) and the encoding the open file was read in (empty: none).
    void Show(const std::string& choice, const std::string& inUse);

private:
    void Fill();

    std::string choice_;
    std::string inUse_;
};

// How the menu names an encoding: "Shift_JIS" for windows-31j, else its own name.
QString EncodingLabel(const std::string& encoding);
