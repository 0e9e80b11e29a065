#include "platform/text/FontDatabaseStart.h"

#include "platform/text/FallbackFamily.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

FontDatabaseStart::FontDatabaseStart(bool wanted)
{
    if (!wanted) {
        told_ = true;
        configurationRead_.set_value();
        return;
    }
    thread_ = std::thread([this, started = qtStarted_.get_future()]() mutable {
        FcInit();
        configurationRead_.set_value();
        if (started.get()) {
            QFontDatabase::families();
            SortFallbackFaces();
        }
    });
}

FontDatabaseStart::~FontDatabaseStart()
{
    Finish();
}

void FontDatabaseStart::QtStarted()
{
    if (!told_)
        qtStarted_.set_value(true);
    told_ = true;
}

void FontDatabaseStart::WaitForConfiguration()
{
    configurationReadFuture_.wait();
}

void FontDatabaseStart::Finish()
{
    if (!told_)
        qtStarted_.set_value(false);
    told_ = true;
    if (thread_.joinable())
        thread_.join();
}
