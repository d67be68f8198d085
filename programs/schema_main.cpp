// dravona-schema: brings the database named by the settings up to the current
// schema (creating it when missing). Prints the schema files it applied.
#include "data/Schema.h"
#include "data/Settings.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        const data::Settings settings = data::loadSettings();
        const QStringList aplicados = schema::ActualizarServidor(settings.server);
        for (const QString& a : aplicados)
            std::printf("dravona-schema: %s aplicado\n", qPrintable(a));
        if (aplicados.isEmpty())
            std::printf("dravona-schema: el esquema ya estaba al día\n");
        return 0;
    } catch (const std::exception& e) {
        // odbc::Error and SettingsError never carry the password.
        std::fprintf(stderr, "dravona-schema: %s\n", e.what());
        return 1;
    }
}
