#include "Frame/FileWatch.h"

#include <QFileInfo>

#include <utility>

#include <sys/stat.h>

namespace {

// How long a file must be left alone before it is read again, and the shortest time between two
// readings of a file that keeps changing (which also ends the wait for it to settle).
constexpr int SettleMilliseconds = 300;
constexpr qint64 ReadingIntervalMilliseconds = 1000;

} // namespace

TFileWatch::TFileWatch(QObject* parent) : QObject(parent)
{
    settle_.setSingleShot(true);
    connect(&settle_, &QTimer::timeout, this, [this] { Settled(); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Noticed(); });
    // A file renamed over the name, or made again under it, shows as a change of its folder.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { Noticed(); });
}

void TFileWatch::Watch(const QString& path, const std::optional<Version>& taken)
{
    settle_.stop();
    changing_.invalidate();
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    path_ = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    version_.reset();
    if (path_.isEmpty())
        return;
    version_ = taken ? taken : VersionOf(path_);
    taken_.start();
    watcher_.addPath(path_);
    watcher_.addPath(QFileInfo(path_).absolutePath());
    // A save while the file was read and laid out sent its notice to the watch just replaced.
    Noticed();
}

std::optional<TFileWatch::Version> TFileWatch::VersionOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return Version{static_cast<long long>(status.st_dev), static_cast<long long>(status.st_ino),
                   static_cast<long long>(status.st_size),
                   static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec};
}

void TFileWatch::Noticed()
{
    if (path_.isEmpty())
        return;
    // The watch on a file ends when the file is replaced or removed: watch the name's new file.
    if (!watcher_.files().contains(path_) && QFileInfo::exists(path_))
        watcher_.addPath(path_);
    if (VersionOf(path_) == version_)
        return;
    if (!changing_.isValid())
        changing_.start();
    // Again from now while it keeps changing, but a file that never settles is read all the same.
    if (!settle_.isActive() || changing_.elapsed() < ReadingIntervalMilliseconds)
        settle_.start(SettleMilliseconds);
}

void TFileWatch::Settled()
{
    const std::optional<Version> now = VersionOf(path_);
    if (!now || now == version_) {
        changing_.invalidate();
        return; // gone (the document stays as it is), or back as it was
    }
    if (const qint64 since = taken_.elapsed(); since < ReadingIntervalMilliseconds) {
        settle_.start(static_cast<int>(ReadingIntervalMilliseconds - since));
        return;
    }
    // Taken once, whether reading it succeeds or not; asked again when it cannot be taken now.
    const std::optional<Version> before = std::exchange(version_, now);
    changing_.invalidate();
    taken_.start();
    if (OnChanged && !OnChanged()) {
        version_ = before;
        settle_.start(SettleMilliseconds);
    }
}
