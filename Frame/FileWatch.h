#pragma once
// Watching the open file by its name.  Editors save by writing the file in place, or by writing
// a new file and renaming it over the old one; either way the name's file is reported as changed
// once it has been left alone for a moment (a save can take several writes).  A file that is gone
// is not reported; one that comes back under the name is.

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class TFileWatch : public QObject {
    Q_OBJECT
public:
    explicit TFileWatch(QObject* parent);

    // Watches `path` as it is now (empty: nothing).
    void Watch(const QString& path);
    // Called when the file has changed and settled.  It answers false when it cannot take the
    // change now: it is asked again a moment later.
    std::function<bool()> OnChanged;

private:
    // What tells one version of a file from another.
    struct Version {
        long long Device = 0;
        long long Inode = 0;
        long long Size = 0;
        long long ModifiedNanoseconds = 0;
        bool operator==(const Version&) const = default;
    };
    static std::optional<Version> VersionOf(const QString& path);

    void Noticed();
    void Settled();

    QFileSystemWatcher watcher_;
    QTimer settle_;
    QString path_;
    std::optional<Version> version_; // of the file as last taken
};
