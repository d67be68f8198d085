#include "data/Settings.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    data::applyRegionalSettingsAtStart();
    return 0;
}
