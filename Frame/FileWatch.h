#pragma once
// Watching the open file by its name.  Editors save by writing the file in place, or by writing
// a new file and renaming it over the old one; either way the name's file is reported as changed
// once it has been left alone for a moment (a save can take several writes); a file that keeps
// changing (a log) is reported at most once a second, and at least that often.  A file that is
// gone is not reported; one that comes back under the name is.

#include <QFileSystemWatcher>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class TFileWatch : public QObject {
    Q_OBJECT
public:
    // What tells one version of a file from another.
    struct Version {
        long long Device = 0;
        long long Inode = 0;
        long long Size = 0;
        long long ModifiedNanoseconds = 0;
        bool operator==(const Version&) const = default;
    };
    // The version of the file at `path` now; none for a file that is not there.
    static std::optional<Version> VersionOf(const QString& path);

    explicit TFileWatch(QObject* parent);

    // Watches `path` (empty: nothing) from `taken`, the version read, as noted before reading it:
    // a change made while it was read counts as a change.
    void Watch(const QString& path, const std::optional<Version>& taken = std::nullopt);
    // Called when the file has changed and settled.  It answers false when it cannot take the
    // change now: it is asked again a moment later.
    std::function<bool()> OnChanged;

private:
    void Noticed();
    void Settled();

    QFileSystemWatcher watcher_;
    QTimer settle_;
    QElapsedTimer changing_; // since the first change not yet taken
    QElapsedTimer taken_;    // since the file was last taken
    QString path_;
    std::optional<Version> version_; // of the file as last taken
};
