// Test entry point: Qt's offscreen platform unless told otherwise, a widget
// application set up as the program's (Spanish captions, font substitutes),
// and GoogleTest.
#include "platform/Appearance.h"
#include "platform/Form.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    platform::setUpApplication(app);
    const int result = RUN_ALL_TESTS();
    platform::FormRegistry::reset();
    return result;
}
