#include "Frame/OpenDocument.h"

#include <QFileInfo>

#include <utility>

TOpenDocument::TOpenDocument(QObject* parent, std::function<bool()> onChanged) : watch_(new TFileWatch(parent))
{
    watch_->OnChanged = std::move(onChanged);
}

void TOpenDocument::ShowReport()
{
    reportShown_ = true;
    watch_->Watch({});
}

void TOpenDocument::FileTaken(const QString& path, const std::optional<TFileWatch::Version>& version,
                              const QString& readNotice)
{
    readNotice_ = readNotice;
    reportShown_ = false;
    path_ = path;
    folder_ = QFileInfo(path).absolutePath();
    rereadProblem_.clear();
    watch_->Watch(path, version);
}
