#pragma once
// What the report tests share: the program's printer recording with fixed
// metrics (9 twips per point per character, 20 per point per line), recorded
// message boxes, the default regional formats and a clock the test sets.

#include "platform/Clock.h"
#include "platform/GridSource.h"
#include "platform/MessageService.h"
#include "platform/RecordingPrinter.h"
#include "platform/Regional.h"
#include "support/QtPrinters.h"

#include <QDateTime>
#include <QStringList>
#include <gtest/gtest.h>
#include <deque>
#include <ostream>

// Readable lists of texts in failure messages.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(" | ").toStdString() << ']'; }

struct ReportFixture : ::testing::Test {
    platform::ScopedRecordingPrinter printer;
    std::shared_ptr<platform::RecordingMessageService> messages = std::make_shared<platform::RecordingMessageService>();
    std::shared_ptr<platform::MessageService> previousMessages;
    platform::RegionalFormats previousFormats;
    std::function<QDateTime()> previousClock;
    // Each page start reads the clock once; these answer in order (the last one stays).
    std::deque<QDateTime> clock{QDateTime(QDate(2026, 12, 14), QTime(10, 30, 5))};

    void SetUp() override
    {
        previousMessages = platform::MessageService::install(messages);
        previousFormats = platform::Regional::instance().formats();
        platform::Regional::instance().setFormats(platform::RegionalFormats{});
        previousClock = platform::installClock([this] {
            const QDateTime now = clock.front();
            if (clock.size() > 1)
                clock.pop_front();
            return now;
        });
    }

    void TearDown() override
    {
        platform::installClock(previousClock);
        platform::Regional::instance().setFormats(previousFormats);
        platform::MessageService::install(previousMessages);
    }

    const platform::PrintDocument& document() { return printer->last(); }

    // The texts of a page that start with prefix (the detail cells a test wrote).
    static QStringList textsStarting(const platform::PrintDocument& doc, int page, const QString& prefix)
    {
        QStringList out;
        for (const auto& t : doc.pageTexts(page))
            if (t.startsWith(prefix))
                out << t;
        return out;
    }
};
