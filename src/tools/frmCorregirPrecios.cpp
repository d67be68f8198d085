/*
 * Rewrites decimal commas as points in the deals of the local file. The window binds DataN to
 * Negocios on load; the button re-reads the table newest first and walks every row. A row is
 * edited only when one of the three deciding columns holds a comma, and then every non-null amount
 * column of the seven has its commas replaced.
 */
#include "tools/frmCorregirPrecios.h"

#include "platform/Appearance.h"
#include "platform/Listing.h"
#include "platform/MessageService.h"
#include "tools/ModBase.h"

using namespace platform;

namespace {

// The amount columns the correction rewrites, and the three that decide.
const char* const kImportes[] = {"PrecioVenta", "PrecioChevrolet", "PrecioPermuta", "PrecioPerm2",
                                 "PrecioBanco", "Entrega", "Saldo"};
// Only these three decide: a row whose comma is only in Saldo, for instance, is left as it is.
const char* const kDecisivas[] = {"PrecioVenta", "Entrega", "PrecioPermuta"};

} // namespace

void frmCorregirPrecios::build()
{
    setCaption(QStringLiteral("Corrección de Precios"));
    setBorder(Border::FixedTool);
    setClientSize(4800, 1800);
    addSalirMenu(addMenuBar(), *this);

    Command1 = control<QPushButton>(client(), QStringLiteral("Command1"), 1200, 240, 2400, 495);
    Command1->setText(QStringLiteral("Corregir Precios"));
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });

    DataN = control<RecordBar>(client(), QStringLiteral("DataN"), 240, 1080, 4320, 360);
    DataN->setCaption(QStringLiteral("Negocios"));
}

void frmCorregirPrecios::onLoad()
{
    VincularBaseLocal(*DataN, RecordSource{QStringLiteral("Negocios"), {}, {}, {}});
}

void frmCorregirPrecios::Command1_Click()
{
    if (!msgAsk(QStringLiteral("Desea corregir los precios de la base de datos")))
        return;
    // Sorting by Fecha descending means an interrupted run has already corrected the most recent
    // deals.
    const RecordSource recientesPrimero{QStringLiteral("Negocios"), {}, {}, QStringLiteral("Fecha DESC")};
    // An already bound bar is just given the sorted source and re-read; an unbound one goes
    // through the shared binding, which reports its own errors.
    if (DataN->isOpen()) {
        try {
            DataN->setRecordSource(recientesPrimero);
            DataN->refresh();
        } catch (const LocalFileError& e) {
            msgError(e.message());
            return;
        }
    } else if (!VincularBaseLocal(*DataN, recientesPrimero)) {
        return;
    }

    int corregidas = 0;
    try {
        DataN->moveFirst();
        while (!DataN->eof()) {
            bool conComa = false;
            for (const char* columna : kDecisivas)
                conComa = conComa || DataN->field(QString::fromUtf8(columna)).toString().contains(QLatin1Char(','));
            if (conComa) {
                DataN->edit();
                for (const char* columna : kImportes) {
                    const QString nombre = QString::fromUtf8(columna);
                    const QVariant valor = DataN->field(nombre);
                    // Null amounts stay null instead of becoming empty text; the rest get every
                    // comma replaced, so "300,25" becomes "300.25".
                    if (!valor.isNull())
                        DataN->setField(nombre, valor.toString().replace(QLatin1Char(','), QLatin1Char('.')));
                }
                DataN->update();
                ++corregidas;
            }
            DataN->moveNext();
        }
    } catch (const LocalFileError& e) {
        // On a file error the pending edit is dropped and the count of deals already saved is
        // reported.
        DataN->cancelUpdate();
        msgError(QStringLiteral("El ajuste no se completó: se corrigieron %1 negocios.\n%2")
                     .arg(corregidas)
                     .arg(e.message()));
        return;
    }
    msgInfo(QStringLiteral("El ajuste se realizo con exito"));
}
