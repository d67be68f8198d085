#pragma once
// Fixture for windows that read and write the server database: the window
// test's recorded message boxes, dialogs and modal script, and a fresh
// database of its own for every test.

#include "support/TestDatabase.h"
#include "support/WindowTest.h"

#include <memory>

class WindowDatabaseTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        db = std::make_unique<TestDatabase>();
    }
    void TearDown() override
    {
        db.reset();
        WindowTest::TearDown();
    }
    std::unique_ptr<TestDatabase> db;
};
