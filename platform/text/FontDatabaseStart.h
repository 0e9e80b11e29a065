#pragma once
// Reading fontconfig's configuration (the XML of /etc/fonts) and filling Qt's font database with
// every installed face are the longest part of a start.  A FontDatabaseStart does both on a
// thread of its own: fontconfig's configuration at once, while Qt starts and the printer is
// asked, then Qt's database as soon as Qt's application object exists, then the faces' order for
// characters the chosen face lacks.  The first font the program uses waits for the database
// under Qt's own lock.

#include <future>
#include <thread>

class FontDatabaseStart {
public:
    // Without `wanted` nothing is started (for a mode that shows no text).
    explicit FontDatabaseStart(bool wanted);
    FontDatabaseStart(const FontDatabaseStart&) = delete;
    FontDatabaseStart& operator=(const FontDatabaseStart&) = delete;
    ~FontDatabaseStart();

    // Qt's application object exists: the thread may fill its font database.
    void QtStarted();
    // Returns once fontconfig's configuration is read.  Called before the first font is used:
    // Qt would otherwise read the configuration a second time alongside the thread.
    void WaitForConfiguration();
    // Waits for the thread; called before Qt's application object goes.
    void Finish();

private:
    std::promise<bool> qtStarted_; // true once Qt may be asked, false when it will not be
    bool told_ = false;
    std::promise<void> configurationRead_;
    std::future<void> configurationReadFuture_ = configurationRead_.get_future();
    std::thread thread_;
};
