/*
 * Records a payment on account of one instalment or voucher chosen in the debt window. build lays
 * out the date, the amount and a disabled currency box. Command1_Click checks the paid amount
 * against the listed one and asks. Then, inside one transaction, it lowers the document by the
 * paid part, adds a paid instalment or voucher row for that part and records the payment. The
 * customer number and name are read from the debt window's boxes. The lowering step gets the
 * listed due date, the listed amount and the id, and a count of 0 rows is reported as a document
 * that no longer exists.
 */
#include "receivables/frmPagoACuenta.h"

#include "data/Accion.h"
#include "data/ModConexion.h"
#include "platform/Appearance.h"
#include "platform/Clock.h"
#include "platform/Importe.h"
#include "platform/Listing.h"
#include "platform/MessageService.h"
#include "platform/Regional.h"
#include "receivables/ModValesYCuotas.h"
#include "receivables/VentanaDocumentos.h"
#include "receivables/frmDeudaCliente.h"

#include <QLabel>

using platform::Importe;

void frmPagoACuenta::build()
{
    using platform::control;
    setCaption(QStringLiteral("Pago a cuenta"));
    setBorder(platform::Border::FixedSingle);
    setClientSize(4920, 2880);
    setBaseFont(platform::designFont(QStringLiteral("Calibri"), 9.75));
    QWidget* w = client();

    auto fila = [&](const char* nombre, const QString& etiqueta, int y) {
        auto* l = control<QLabel>(w, QString(), 240, y + 30, 1200, 375);
        l->setText(etiqueta);
        auto* c = control<QLineEdit>(w, QString::fromLatin1(nombre), 1440, y, 3120, 375);
        c->setAlignment(Qt::AlignCenter);
        platform::setBackColor(c, platform::colors::kWhite);
        return c;
    };
    Text1 = fila("Text1", QStringLiteral("Fecha :"), 240);
    Text2 = fila("Text2", QStringLiteral("Monto :"), 720);
    Text3 = fila("Text3", QStringLiteral("Moneda :"), 1200);
    Text3->setEnabled(false);
    platform::setBackColor(Text3, platform::colors::kLightYellow);
    Command1 = control<QPushButton>(w, QStringLiteral("Command1"), 2520, 1860, 2040, 495);
    Command1->setText(QStringLiteral("Guardar"));
    Command1->setAutoDefault(false);
    Command1->setFont(platform::designFont(QStringLiteral("Calibri"), 11.25, platform::Bold));
    QWidget::setTabOrder(Text1, Text2);
    QWidget::setTabOrder(Text2, Command1);
    mnuSalir = platform::addSalirMenu(addMenuBar(), *this);

    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
}

void frmPagoACuenta::Command1_Click()
{
    const platform::Regional& regional = platform::Regional::instance();
    const auto pagado = Importe::aGuardar(Text2->text());
    const auto anterior = Importe::deEscrito(montoant);
    // Example: a listed 1000.00 accepts any paid amount from 0.01 to 1000.00. Zero, a negative
    // amount, more than 1000.00, an amount Importe::aGuardar refuses, an unreadable listed amount
    // or a date the regional rule cannot parse all warn and keep the window open.
    if (!pagado || !pagado->esPositivo() || !anterior || *pagado > *anterior || !regional.parseDate(Text1->text())) {
        platform::msgWarning(kErroresEnDatos);
        return;
    }
    // Any tipo other than exactly "cuota" is handled as a voucher.
    const bool esCuota = tipo == QLatin1String("cuota");
    if (!platform::msgAsk(esCuota ? QStringLiteral("Desea entregar a cuenta de esta cuota")
                                  : QStringLiteral("Desea entregar a cuenta de este vale"))) {
        // Saying no closes the window instead of going back to the boxes.
        unload();
        return;
    }

    const frmDeudaCliente& deuda = platform::form<frmDeudaCliente>();
    // A box of the debt window that no longer exists gives an empty text instead of being
    // dereferenced.
    const QString cliente = deuda.Text1 ? deuda.Text1->text() : QString();
    const QString nombre = deuda.Text2 ? deuda.Text2->text() : QString();
    // The new amount in the form the boxes hold, read again by the regional rule.
    const QString nuevo = (*anterior - *pagado).plano();
    const QString monto = Text2->text();
    const QString fecha = Text1->text();
    const QString moneda = Text3->text();
    qint64 filas = 0;
    const bool hecho = EjecutarAccion([&] {
        AbrirConexion();
        odbc::runTransaction(Conn(), [&](odbc::Transaction& transaccion) {
            filas = esCuota ? ModificarMontoCuota(fechaant, montoant, nuevo, cliente, id)
                            : ModificarMontoVale(fechaant, montoant, nuevo, cliente, id);
            // The paid row and the payment are added, and the transaction committed, only when a
            // row was actually lowered. With 0 rows nothing is committed.
            if (filas > 0) {
                if (esCuota)
                    IngresarCuotaPagada(cliente, nombre, monto, fecha, moneda);
                else
                    IngresarValePagado(cliente, nombre, monto, fecha, moneda);
                // The payment is dated today, while the paid row takes the date typed in Text1.
                // fechaant ties the payment to the document's original due date.
                IngresarPago(platform::currentDate(), cliente, nombre, fechaant, monto, moneda,
                             esCuota ? kTipoCuota : kTipoVale);
                transaccion.commit();
            }
        });
        CerrarConexion();
    });
    // Without hecho no message is shown here. From the question onward, the window closes in every
    // case.
    if (hecho) {
        if (filas == 0)
            platform::msgWarning(kDocumentoNoExiste);
        else
            platform::msgInfo(QStringLiteral("La entrega se realizó con exito"));
    }
    unload();
}
