/*
 * Defines the instalment window on top of VentanaDocumentos. It supplies the Cuotas layout and
 * texts, and it enters and deletes single instalments through the instalment procedures of
 * ModValesYCuotas. It also adds "Generar", which enters a run of monthly instalments counted from
 * the typed date, all inside one transaction.
 */
#include "receivables/frmCuotas.h"

#include "data/Accion.h"
#include "data/ModConexion.h"
#include "platform/Importe.h"
#include "platform/MessageService.h"
#include "platform/Regional.h"
#include "receivables/ModValesYCuotas.h"

#include <QRegularExpression>
#include <optional>
#include <vector>

namespace {

// A count typed as a whole number of zero or more (blanks around it allowed).
std::optional<int> Cantidad(const QString& texto)
{
    // Nine digits at most keep the value within int range, up to 999,999,999. Zero is accepted,
    // while signs and decimals are not.
    static const QRegularExpression digitos(QStringLiteral("^\\s*([0-9]{1,9})\\s*$"));
    const auto m = digitos.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

} // namespace

frmCuotas::frmCuotas()
    : VentanaDocumentos({.caption = QStringLiteral("Ingreso de Cuotas"),
                         .ancho = 8340,
                         .alto = 8220,
                         .tabla = QStringLiteral("Cuotas"),
                         .marco = QStringLiteral("Cuotas"),
                         .salir = QStringLiteral("&Salir"),
                         .nombreEliminar = QStringLiteral("Command3"),
                         .filasGrilla = 1000,
                         .anchos = {1200, 1500, 1000, 1000},
                         .preguntaIngresar = QStringLiteral("Desea ingresar la Cuota"),
                         .confirmaIngresar = QStringLiteral("La Cuota se ingreso con exito"),
                         .preguntaEliminar = QStringLiteral("Desea eliminar la cuota"),
                         .confirmaEliminar = QStringLiteral("La cuota se elimino con exito"),
                         .altoDatos = 1080})
{
}

void frmCuotas::buildExtra(int top)
{
    QWidget* w = client();
    etiqueta(w, QStringLiteral("Generar cuotas : "), 120, top, 1800)->setObjectName(QStringLiteral("Label5"));
    Text4 = caja(w, "Text4", 2040, top, 1080);
    // x is 8340 - 2640 = 5700, lined up with Command1 under frmCuotas' width. The y position is
    // fixed and does not come from top.
    Command2 = boton(w, "Command2", QStringLiteral("Generar"), 8340 - 2640, 2100, 2400);
    QObject::connect(Command2, &QPushButton::clicked, window(), [this] { Command2_Click(); });
}

void frmCuotas::Command2_Click()
{
    if (Text1->text().isEmpty() || Text11->text().isEmpty() || Text3->text().isEmpty() || Text4->text().isEmpty()) {
        platform::msgWarning(QStringLiteral("Atención hay datos incompletos"));
        return;
    }
    const platform::Regional& regional = platform::Regional::instance();
    const auto desde = regional.parseDate(Text3->text());
    const auto cantidad = Cantidad(Text4->text());
    // Every due date must be one a date column holds: the last falls in the year 9999 at the latest.
    if (!platform::Importe::aGuardar(Text11->text()) || !desde || !cantidad
        || desde->addMonths(*cantidad).year() > 9999) {
        platform::msgWarning(kErroresEnDatos);
        return;
    }
    if (!platform::msgAsk(QStringLiteral("Desea generar las Cuotas")))
        return;
    const bool hecho = EjecutarAccion([&] {
        AbrirConexion();
        // All the multi-row statements of IngresarCuotas run in one transaction, so the run is
        // written whole when commit is reached.
        odbc::runTransaction(Conn(), [&](odbc::Transaction& transaccion) {
            // Each due date counted from the typed one, never from the one before.
            std::vector<QDate> vencimientos;
            vencimientos.reserve(std::size_t(*cantidad));
            // The first instalment falls one month after the typed date. addMonths clamps to the
            // month's last day. From a 31st, k = 1 may give a 28th, but k = 2 still gives a 31st
            // where available. Chaining each date from the one before would stay on the 28th.
            for (int k = 1; k <= *cantidad; ++k)
                vencimientos.push_back(desde->addMonths(k));
            // A count of zero gives an empty list, so nothing is inserted, yet the success message
            // still shows.
            IngresarCuotas(Text1->text(), Text2->text(), Text11->text(), vencimientos, Combo4->currentText());
            transaccion.commit();
        });
        CerrarConexion();
    });
    // Unlike Command1_Click, this lists before the message, so the grid shows the new instalments
    // while the message is up.
    listar();
    if (hecho)
        platform::msgInfo(QStringLiteral("Las cuotas se ingresaron con éxito"));
}

void frmCuotas::ingresar(const QString& cliente, const QString& nombre, const QString& monto,
                         const QString& vencimiento, const QString& moneda)
{
    IngresarCuota(cliente, nombre, monto, vencimiento, moneda);
}

qint64 frmCuotas::eliminar(const QString& cliente, const QString& vencimiento, const QString& monto, qint64 id)
{
    // This always uses the keyed form, so it acts only on the listed row while it is still unpaid.
    return EliminarCuota(cliente, vencimiento, monto, id);
}
