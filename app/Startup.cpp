#include "app/Startup.h"

#include "Frame/ErrorDisplay.h"

std::unique_ptr<TForm1> CreateMainWindow()
{
    try {
        return std::make_unique<TForm1>();
    } catch (...) {
        ShowFatalError(CurrentErrorMessage());
        return nullptr;
    }
}
