#pragma once
// The main window shown on the private CUPS server, after its start-up report, with a folder for
// the files a test writes; the printer choice goes back to the default afterwards.

#include "Frame/Frame.h"
#include "platform/printer/Printer.h"
#include "support/Cups.h"
#include "support/ShowForm.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

class StartedFormTest : public CupsServerTest {
protected:
    void SetUp() override
    {
        CupsServerTest::SetUp();
        if (IsSkipped())
            return;
        form_ = std::make_unique<TForm1>();
        ASSERT_TRUE(ShowUntilStarted(*form_));
    }
    void TearDown() override
    {
        form_.reset();
        Printer().Choose({});
    }

    TPreviewBox& Box() { return *form_->PreviewBox1; }

    QString Write(const QString& name, const std::string& bytes)
    {
        const QString path = dir_.filePath(name);
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
        return path;
    }

    QTemporaryDir dir_;
    std::unique_ptr<TForm1> form_;
};
