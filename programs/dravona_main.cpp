// The program: Spanish captions and the font substitutes, the regional formats
// of the settings, then the main window.
#include "app/frmPrincipal.h"
#include "data/Settings.h"
#include "platform/Appearance.h"
#include "platform/Form.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dravona"));
    platform::setUpApplication(app);
    data::applyRegionalSettingsAtStart();

    platform::form<frmPrincipal>().showMain();
    const int result = app.exec();
    platform::FormRegistry::reset();
    return result;
}
