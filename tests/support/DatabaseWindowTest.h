#pragma once
// Fixture for windows that read and write the database: the window fixture
// (recorded message boxes and dialogs, scripted modal windows) with a fresh
// database of its own for each test.

#include "support/TestDatabase.h"
#include "support/WindowTest.h"

#include <memory>

class DatabaseWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        db = std::make_unique<TestDatabase>();
    }
    void TearDown() override
    {
        WindowTest::TearDown();   // every window closed before the database goes
        db.reset();
    }
    std::unique_ptr<TestDatabase> db;
};
