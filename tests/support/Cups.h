#pragma once
// Access to the private CUPS server that scripts/test starts (tests/cups/server): tests that need
// it are skipped with a reason when it is not running, find their own jobs by id, and change the
// server only through guards that undo the change however the test ends.

#include <cups/cups.h>

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

inline bool TestCupsServerRunning()
{
    const char* dir = std::getenv("KAMIVIEW_CUPS_DIR");
    return dir && *dir;
}

// The fixture of every test that needs the private CUPS server: without it the test is skipped
// with the reason.  A fixture's own SetUp calls this one first and returns when IsSkipped().
class CupsServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TestCupsServerRunning())
            GTEST_SKIP() << "the private CUPS server is not running (scripts/test starts it)";
    }
};

inline std::string TestCupsDir()
{
    return std::getenv("KAMIVIEW_CUPS_DIR");
}

inline std::string TestCupsServerScript()
{
    return KAMIVIEW_SOURCE_DIR "/tests/cups/server";
}

// Runs an lp tool command line against the test server; true on success.
inline bool Lp(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

inline bool QueueExists(const std::string& queue)
{
    return Lp("lpstat -p " + queue);
}

// Makes `queue` the server's default destination for the life of the object.
class ScopedDefaultQueue {
public:
    explicit ScopedDefaultQueue(const std::string& queue) { Lp("lpadmin -d " + queue); }
    ~ScopedDefaultQueue() { Lp("lpadmin -d KV600"); }
    ScopedDefaultQueue(const ScopedDefaultQueue&) = delete;
    ScopedDefaultQueue& operator=(const ScopedDefaultQueue&) = delete;
};

// A queue of the test's own, deleted with the object: by default A4 at 600 dpi writing to
// DIR/out/NAME.pdf; else what the lpadmin options (device, driver) make it.
class ScopedQueue {
public:
    explicit ScopedQueue(const std::string& name, const std::string& lpadminOptions = "") : name_(name)
    {
        const std::string options = !lpadminOptions.empty() ? lpadminOptions
                                                            : "-v file://" + TestCupsDir() + "/out/" + name + ".pdf -P " +
                                                                  KAMIVIEW_SOURCE_DIR "/tests/cups/ppd/kamiview-a4-600.ppd";
        created_ = Lp("lpadmin -p " + name + " -E " + options);
    }
    ~ScopedQueue() { Lp("lpadmin -x " + name_); }
    ScopedQueue(const ScopedQueue&) = delete;
    ScopedQueue& operator=(const ScopedQueue&) = delete;
    bool Created() const { return created_; }

private:
    std::string name_;
    bool created_ = false;
};

// Writes the user's lpoptions file (~/.cups/lpoptions, in the test HOME) for the life of the object.
class ScopedUserOptions {
public:
    explicit ScopedUserOptions(const std::string& lines)
        : path_(std::filesystem::path(std::getenv("HOME")) / ".cups" / "lpoptions")
    {
        std::filesystem::create_directories(path_.parent_path());
        std::ofstream(path_) << lines;
    }
    ~ScopedUserOptions() { std::filesystem::remove(path_); }
    ScopedUserOptions(const ScopedUserOptions&) = delete;
    ScopedUserOptions& operator=(const ScopedUserOptions&) = delete;

private:
    std::filesystem::path path_;
};

// A second private server beside the test server (tests/cups/server start with `options`, in
// the folder TestCupsDir()-NAME), stopped and removed with the object whatever the test does.
// UseHere points this process's libcups at it until then.
class ScopedCupsServer {
public:
    explicit ScopedCupsServer(const std::string& name, const std::string& options = "")
        : dir_(TestCupsDir() + "-" + name)
    {
        started_ = Lp(TestCupsServerScript() + " start " + dir_ + " " + options);
    }
    ~ScopedCupsServer()
    {
        if (used_)
            cupsSetServer(nullptr);
        Stop();
        std::filesystem::remove_all(dir_);
    }
    ScopedCupsServer(const ScopedCupsServer&) = delete;
    ScopedCupsServer& operator=(const ScopedCupsServer&) = delete;

    bool Started() const { return started_; }
    std::string Socket() const { return dir_ + "/cups.sock"; }
    std::string ClientRoot() const { return dir_ + "/client"; }
    void UseHere()
    {
        cupsSetServer(Socket().c_str());
        used_ = true;
    }
    void Stop() { Lp(TestCupsServerScript() + " stop " + dir_); }

private:
    std::string dir_;
    bool started_ = false;
    bool used_ = false;
};

// The highest job id the test server has given so far (0 for none): a test notes it before it
// prints, and its own job is the first one after it.
inline int LastJobId()
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    int last = 0;
    for (int i = 0; i < count; ++i)
        last = std::max(last, jobs[i].id);
    cupsFreeJobs(count, jobs);
    return last;
}

// The value of one attribute of a job as the server keeps it ("" when it has none): integers and
// enums as numbers, keywords and names as they are.
inline std::string JobAttribute(int jobId, const char* attribute)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const std::string uri = "ipp://localhost/jobs/" + std::to_string(jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    std::string value;
    if (ipp_attribute_t* found = response ? ippFindAttribute(response, attribute, IPP_TAG_ZERO) : nullptr) {
        const ipp_tag_t tag = ippGetValueTag(found);
        if (tag == IPP_TAG_INTEGER || tag == IPP_TAG_ENUM)
            value = std::to_string(ippGetInteger(found, 0));
        else if (const char* text = ippGetString(found, 0, nullptr))
            value = text;
    }
    ippDelete(response);
    return value;
}

struct PrintedJob {
    int Id = 0;                     // 0 when no job came within the time
    ipp_jstate_t State = IPP_JSTATE_PENDING;
    std::filesystem::path Output;   // what a file-backed queue wrote: DIR/out/QUEUE.pdf or .ps
};

// Waits (up to a minute) until the first job on `queue` after job `lastId` has ended, and says
// how it ended.
inline PrintedJob WaitForJobAfter(int lastId, const std::string& queue, const std::string& extension = "pdf")
{
    PrintedJob printed;
    printed.Output = std::filesystem::path(TestCupsDir()) / "out" / (queue + "." + extension);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000) {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
        for (int i = 0; i < count; ++i) {
            if (jobs[i].id > lastId && (printed.Id == 0 || jobs[i].id < printed.Id)) {
                printed.Id = jobs[i].id;
                printed.State = jobs[i].state;
            }
        }
        cupsFreeJobs(count, jobs);
        if (printed.Id != 0 && printed.State >= IPP_JSTATE_CANCELED)
            return printed;
        printed.Id = 0;
        QThread::msleep(50);
    }
    return printed;
}
