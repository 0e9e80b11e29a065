#pragma once
// A window whose dialogs answer from the test.

#include "Frame/Frame.h"

#include <optional>

class ScriptedForm : public TForm1 {
public:
    QString NextOpen;              // empty: cancel
    std::optional<TFont> NextFont; // none: cancel

protected:
    QString RunOpenDialog() override { return NextOpen; }
    std::optional<TFont> RunFontDialog() override { return NextFont; }
};
