#pragma once
// What the window shows: the printer's report ("紙情報"), or the file opened last, read in the
// encoding chosen for files and watched for changes on disk.  The caption is made from it.

#include "Frame/FileWatch.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

class TOpenDocument {
public:
    // The report is shown at the start.  `onChanged` is called when the file on screen has
    // changed on disk and settled (see TFileWatch::OnChanged).
    TOpenDocument(QObject* parent, std::function<bool()> onChanged);

    bool ReportShown() const { return reportShown_; }
    // The file opened last (the open dialog's file name), kept while the report is shown; empty
    // before any.
    const QString& Path() const { return path_; }
    // Where the open dialog starts: the folder of the file opened last, or one set; empty: the
    // current folder.
    const QString& Folder() const { return folder_; }
    void SetFolder(const QString& folder) { folder_ = folder; }
    // The encoding files are read in (see platform/text/Encodings.h); empty: detected.
    const std::string& EncodingChoice() const { return encodingChoice_; }
    void SetEncodingChoice(const std::string& encoding) { encodingChoice_ = encoding; }
    // Why the open file could not be read again after a change; empty when it could.
    const QString& RereadProblem() const { return rereadProblem_; }
    void SetRereadProblem(const QString& problem) { rereadProblem_ = problem; }

    // What the caption says of how the file on screen was read (where a zero byte cut it);
    // empty when there is nothing to say.
    const QString& ReadNotice() const { return readNotice_; }

    // The report replaces the file on screen: the watch ends.
    void ShowReport();
    // The file at `path` is on screen, read as it was at `version` (noted before reading), with
    // `readNotice` to say of it.
    void FileTaken(const QString& path, const std::optional<TFileWatch::Version>& version, const QString& readNotice);

private:
    TFileWatch* watch_;
    bool reportShown_ = true;
    QString path_;
    QString folder_;
    std::string encodingChoice_;
    QString rereadProblem_;
    QString readNotice_;
};
