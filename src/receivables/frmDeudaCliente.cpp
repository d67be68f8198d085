/*
 * Lists one customer's unpaid instalments and vouchers and their payments in three grids, keeps
 * the key of each listed row in ids_, and writes the dollar and peso totals into separate boxes.
 * refrescar runs all three queries inside EjecutarAccion before any grid or box is written, and
 * only a run that completes marks the lists filled, which is what lets either printout print.
 * Command1_Click pays the selected document after frmMenuPago sets acuenta: either in full, in one
 * transaction with its payment record, or on account through frmPagoACuenta. Command3_Click
 * deletes a payment. Every listing ends in olvidarSeleccion, so each action needs a fresh click.
 */
#include "receivables/frmDeudaCliente.h"

#include "data/Accion.h"
#include "data/ModConexion.h"
#include "platform/Appearance.h"
#include "platform/Clock.h"
#include "platform/Importe.h"
#include "platform/MessageService.h"
#include "platform/Printer.h"
#include "platform/Regional.h"
#include "printing/ModImpresion.h"
#include "receivables/ModEstadoCuenta.h"
#include "receivables/ModValesYCuotas.h"
#include "receivables/VentanaDocumentos.h"
#include "receivables/frmMenuPago.h"
#include "receivables/frmPagoACuenta.h"

#include <QFrame>
#include <QGroupBox>

using platform::Importe;
using platform::MontoPlano;

namespace {

// Payment targets set by the grid clicks; Command1_Click compares tipoDoc_ with kCuota to choose
// between the instalment list and the voucher list.
const QString kCuota = QStringLiteral("cuota");
const QString kVale = QStringLiteral("vale");
// Warning shown when deleting a payment removes no row.
const QString kPagoNoExiste = QStringLiteral("Atención el pago ya no existe");
// The shared payment query ends in "ORDER BY ", and refrescar and listarPagos each append their
// own ordering, so the text must keep its trailing space and end there.
const QString kSelectPagos = QStringLiteral(
    "SELECT Id, FechaPago, IdCliente, Nombre, FechaCuota, Monto, Moneda, Tipo FROM PagosCliente"
    " WHERE IdCliente = ? ORDER BY ");

// Columns of the instalment and voucher grids, in the order that ColumnaDocumento indexes them.
std::vector<platform::ListingColumn> ColumnasDocumentos()
{
    return {{QStringLiteral("Fecha"), 1200}, {QStringLiteral("Monto"), 1500}, {QStringLiteral("Moneda"), 1200}};
}

// Column indexes for set and textMatrix. Each must match its header's position in
// ColumnasDocumentos, or in the payment columns given to the constructor.
enum ColumnaDocumento { kFecha = 0, kMonto = 1, kMoneda = 2 };
enum ColumnaPago { kFPago = 0, kCliente = 1, kNombre = 2, kFDoc = 3, kMontoPago = 4, kMonedaPago = 5, kTipo = 6 };

// The two totals of one list.
struct Totales {
    Importe dolares;
    Importe pesos;
    // Adds one amount to the total of its currency. A null amount, or one that Importe::deTexto
    // cannot read, is left out of both totals rather than counted. EsDolar picks which total
    // receives the rest.
    void sumar(const odbc::Value& monto, const QString& moneda)
    {
        if (monto.isNull())
            return;
        const auto importe = Importe::deTexto(monto.toString());
        if (!importe)
            return;
        (EsDolar(moneda) ? dolares : pesos) += *importe;
    }
};

// Shows a date in the regional short form. A null or unreadable date gives an empty cell, so a row
// without a date still lists.
QString Fecha(const odbc::Value& v)
{
    const QDate d = v.toDate();
    return d.isValid() ? platform::Regional::instance().shortDate(d) : QString();
}

// Writes the documents of a result (none for nullptr) from row 1, each row's
// key into ids, and returns their totals.
Totales EscribirDocumentos(odbc::RecordSet* rs, platform::Listing& l, std::vector<qint64>& ids)
{
    Totales t;
    const platform::ListingFill llenado(l);
    // Slot 0 stands for the header row, so after the fill ids[n] is the key of grid row n, and the
    // header maps to 0.
    ids.assign(1, 0);
    // A nullptr or an empty result adds no rows. It leaves only the header slot and returns the
    // totals of no rows.
    if (rs && !rs->BOF()) {
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const odbc::RecordSet& r = *rs;
            const int fila = l.addRow();
            const QString moneda = r["Moneda"].toString();
            l.set(kFecha, Fecha(r["Vencimiento"]));
            l.set(kMonto, MontoPlano(r["Monto"].toString()));
            l.set(kMoneda, moneda);
            t.sumar(r["Monto"], moneda);
            // Grows the keys to reach the new row. The first row added is row 1, so ids becomes
            // size 2 and ids[1] takes that row's Id.
            ids.resize(std::size_t(fila) + 1, 0);
            ids[std::size_t(fila)] = r["Id"].toLongLong();
            l.nextRow();
        }
    }
    return t;
}

} // namespace

frmDeudaCliente::frmDeudaCliente()
    : cuotas_(ColumnasDocumentos(), 500, platform::Refill::OnDemand, platform::FilledRows::Listed),
      vales_(ColumnasDocumentos(), 500, platform::Refill::OnDemand, platform::FilledRows::Listed),
      pagos_({{QStringLiteral("F. Pago"), 1500},
              {QStringLiteral("Cliente"), 1000},
              {QStringLiteral("Nombre"), 4500},
              {QStringLiteral("F. Doc."), 1500},
              {QStringLiteral("Monto"), 1500},
              {QStringLiteral("Moneda"), 1000},
              {QStringLiteral("Tipo"), 1200}},
             5000, platform::Refill::OnDemand, platform::FilledRows::Listed)
{
}

void frmDeudaCliente::build()
{
    using platform::control;
    setCaption(QString());
    setBorder(platform::Border::FixedTool);
    setClientSize(23100, 9720);
    setBaseFont(platform::designFont(QStringLiteral("Calibri"), 9.75));
    QWidget* w = client();

    // The helper lambdas fix each kind of control's height, alignment, colour and font. The names
    // they are given are the Text, Label and Command names used by the header.
    auto etiqueta = [](QWidget* padre, const char* nombre, const QString& texto, int x, int y, int ancho) {
        auto* l = control<QLabel>(padre, QString::fromLatin1(nombre), x, y, ancho, 375);
        l->setText(texto);
        return l;
    };
    auto caja = [](QWidget* padre, const char* nombre, int x, int y, int ancho, const QColor& fondo) {
        auto* c = control<QLineEdit>(padre, QString::fromLatin1(nombre), x, y, ancho, 375);
        c->setAlignment(Qt::AlignCenter);
        platform::setBackColor(c, fondo);
        return c;
    };
    auto marco = [](QWidget* padre, const char* nombre, const QString& titulo, int x, int y, int ancho, int alto) {
        auto* g = control<QGroupBox>(padre, QString::fromLatin1(nombre), x, y, ancho, alto);
        g->setTitle(titulo);
        return g;
    };
    auto boton = [](QWidget* padre, const char* nombre, const QString& texto, int x, int y, int ancho) {
        auto* b = control<QPushButton>(padre, QString::fromLatin1(nombre), x, y, ancho, 495);
        b->setText(texto);
        // Not an auto-default button, so Enter pressed in a box does not click it.
        b->setAutoDefault(false);
        b->setFont(platform::designFont(QStringLiteral("Calibri"), 11.25, platform::Bold));
        return b;
    };
    const QColor& amarillo = platform::colors::kLightYellow;
    const QColor& blanco = platform::colors::kWhite;

    // The customer.
    QGroupBox* cliente = marco(w, "Frame1", QStringLiteral("Cliente"), 120, 60, 22860, 900);
    etiqueta(cliente, "Label1", QStringLiteral("Ident : "), 240, 360, 840);
    Text1 = caja(cliente, "Text1", 1080, 330, 1500, amarillo);
    etiqueta(cliente, "Label2", QStringLiteral("Nombre : "), 2820, 360, 960);
    Text2 = caja(cliente, "Text2", 3780, 330, 7200, amarillo);
    etiqueta(cliente, "Label11", QStringLiteral("Vehículo : "), 11220, 360, 1080);
    Text7 = caja(cliente, "Text7", 12300, 330, 6000, amarillo);
    // The customer boxes show what the opener wrote. Disabled, they cannot be edited, so the user
    // cannot change the customer that refrescar queries.
    for (QLineEdit* c : {Text1.data(), Text2.data(), Text7.data()})
        c->setEnabled(false);

    // Instalments, vouchers and, beyond the rule, payments.
    QGroupBox* fCuotas = marco(w, "Frame2", QStringLiteral("Cuotas"), 120, 1080, 4800, 5880);
    MSFlexGrid1 = control<platform::FlexGrid>(fCuotas, QStringLiteral("MSFlexGrid1"), 120, 300, 4560, 5460);
    QGroupBox* fVales = marco(w, "Frame3", QStringLiteral("Vales"), 5040, 1080, 4800, 5880);
    MSFlexGrid2 = control<platform::FlexGrid>(fVales, QStringLiteral("MSFlexGrid2"), 120, 300, 4560, 5460);
    auto* regla = control<QFrame>(w, QStringLiteral("Line1"), 9960, 1080, 30, 8040);
    regla->setFrameShape(QFrame::VLine);
    QGroupBox* fPagos = marco(w, "Frame4", QStringLiteral("Pagos"), 10080, 1080, 12900, 5880);
    MSFlexGrid3 = control<platform::FlexGrid>(fPagos, QStringLiteral("MSFlexGrid3"), 120, 300, 12660, 5460);

    // Totals: the dollar box under " U$S", the peso box beside it under "$".
    auto totales = [&](int x, int y, const char* nEtiqueta, const char* nDolar, const char* nLabelDolar,
                       const char* nPeso, const char* nLabelPeso, QPointer<QLineEdit>& dolar,
                       QPointer<QLineEdit>& peso) {
        // Builds one row of totals from x, y: the dollar box at x+720, its " U$S" label at x+2160,
        // the peso box at x+2640 and "$" at x+4110. Both boxes are read-only, and the dollar label
        // is returned.
        etiqueta(w, nEtiqueta, QStringLiteral("Total : "), x, y + 30, 720);
        dolar = caja(w, nDolar, x + 720, y, 1440, blanco);
        QLabel* ld = etiqueta(w, nLabelDolar, QStringLiteral(" U$S"), x + 2160, y + 30, 480);
        peso = caja(w, nPeso, x + 2640, y, 1440, blanco);
        etiqueta(w, nLabelPeso, QStringLiteral("$"), x + 4110, y + 30, 360);
        for (QLineEdit* c : {dolar.data(), peso.data()})
            c->setReadOnly(true);
        return ld;
    };
    // The four rows are instalments, vouchers, their sum (placed below and between those two), and
    // payments. Each call binds its dollar and peso box pointers.
    Label5 = totales(120, 7080, "Label3", "Text3", "Label5", "Text8", "Label12", Text3, Text8);
    Label6 = totales(5040, 7080, "Label4", "Text4", "Label6", "Text9", "Label13", Text4, Text9);
    Label7 = totales(2580, 7620, "Label8", "Text5", "Label7", "Text10", "Label14", Text5, Text10);
    Label9 = totales(10200, 7080, "Label10", "Text6", "Label9", "Text11", "Label15", Text6, Text11);
    // The grand totals of debt stand out in bold red.
    for (QLineEdit* c : {Text5.data(), Text10.data()}) {
        c->setFont(platform::designFont(QStringLiteral("Calibri"), 11.25, platform::Bold));
        platform::setForeColor(c, platform::colors::kRed);
    }

    Command1 = boton(w, "Command1", QStringLiteral("Realizar Pago"), 3720, 8220, 2400);
    Command3 = boton(w, "Command3", QStringLiteral("Eliminar"), 18240, 7620, 2280);
    Command2 = boton(w, "Command2", QStringLiteral("Imprimir"), 20640, 7620, 2280);
    Command4 = boton(w, "Command4", QStringLiteral("Imprimir Estado de Cuenta"), 14100, 9000, 4200);

    mnuSalir = platform::addSalirMenu(addMenuBar(), *this);

    // The connections use the top window as their context, so they end when that window is
    // destroyed.
    QWidget* ctx = window();
    QObject::connect(MSFlexGrid1, &platform::FlexGrid::cellClicked, ctx, [this] { MSFlexGrid1_Click(); });
    QObject::connect(MSFlexGrid2, &platform::FlexGrid::cellClicked, ctx, [this] { MSFlexGrid2_Click(); });
    QObject::connect(Command1, &QPushButton::clicked, ctx, [this] { Command1_Click(); });
    QObject::connect(Command2, &QPushButton::clicked, ctx, [this] { Command2_Click(); });
    QObject::connect(Command3, &QPushButton::clicked, ctx, [this] { Command3_Click(); });
    QObject::connect(Command4, &QPushButton::clicked, ctx, [this] { Command4_Click(); });
}

void frmDeudaCliente::onLoad()
{
    cuotas_.load(MSFlexGrid1);
    vales_.load(MSFlexGrid2);
    pagos_.load(MSFlexGrid3, {Command3});   // "Eliminar" follows a click on a listed payment
    // Each opening starts with nothing listed, until its first listing succeeds.
    for (platform::Listing* l : {&cuotas_, &vales_, &pagos_})
        l->fila = 1;
    // A new opening forgets the last choice, vehicle, target and keys. Because vehiculo is cleared
    // here, an opener must set it after load(). With enAccion_ false, the first activation lists.
    acuenta = false;
    tipoDoc_.clear();
    vehiculo.clear();
    enAccion_ = false;
    for (auto& ids : ids_)
        ids.clear();
}

void frmDeudaCliente::onActivate()
{
    // The choice and on-account windows of a payment close in the middle of
    // it; the action lists once, when it is over.
    if (!enAccion_)
        refrescar();
}

qint64 frmDeudaCliente::idDeFila(int grilla, int fila) const
{
    // Grids are numbered 1 to 3, as in the MSFlexGrid names. Any other grid number, a row outside
    // the last listing, or the header row gives 0.
    if (grilla < 1 || grilla > 3)
        return 0;
    const auto& ids = ids_[grilla - 1];
    return fila >= 0 && fila < int(ids.size()) ? ids[std::size_t(fila)] : 0;
}

void frmDeudaCliente::olvidarSeleccion()
{
    // Runs after every listing, whether it succeeded or failed. With no target and no selected
    // row, Command1_Click and Command3_Click return at once until a row is clicked again.
    tipoDoc_.clear();
    for (platform::FlexGrid* g : {MSFlexGrid1.data(), MSFlexGrid2.data(), MSFlexGrid3.data()})
        g->clearRowSelection();
    Command3->setEnabled(false);
}

void frmDeudaCliente::refrescar()
{
    // Counts every call, failed ones included; read through refrescos().
    ++refrescos_;
    const QString cliente = Text1->text();
    // The three statements run before any grid or box is touched: a refresh
    // that fails (the error box shown) leaves the rows and totals of the one
    // before, together, so both printouts print one listing.
    const bool completo = EjecutarAccion([&] {
        // With no customer number nothing is queried. The grids are emptied and the payment totals
        // rewritten, while the instalment and voucher total boxes keep their text.
        if (cliente.isEmpty()) {
            EscribirDocumentos(nullptr, cuotas_, ids_[0]);
            EscribirDocumentos(nullptr, vales_, ids_[1]);
            escribirPagos(nullptr);
            return;
        }
        AbrirConexion();
        const QString documentos = QStringLiteral(
            "SELECT Id, Vencimiento, Monto, Moneda FROM %1 WHERE Cliente = ? AND Pago = 0 ORDER BY Vencimiento, Id");
        // Unpaid documents of the customer, oldest due date first, with Id ordering documents that
        // share a date.
        AbrirRs(documentos.arg(QStringLiteral("Cuotas")), {cliente});
        AbrirAux(documentos.arg(QStringLiteral("Vales")), {cliente});
        // Payments newest first: by payment day, then document date, then Id.
        AbrirAux2(kSelectPagos + QStringLiteral("FechaPago DESC, FechaCuota DESC, Id DESC"), {cliente});
        const Totales c = EscribirDocumentos(conexion().rs.get(), cuotas_, ids_[0]);
        Text3->setText(c.dolares.fijo());
        Text8->setText(c.pesos.fijo());
        const Totales v = EscribirDocumentos(conexion().aux.get(), vales_, ids_[1]);
        Text4->setText(v.dolares.fijo());
        Text9->setText(v.pesos.fijo());
        // The grand totals add each currency separately; dollars are never added to pesos.
        Text5->setText((c.dolares + v.dolares).fijo());
        Text10->setText((c.pesos + v.pesos).fijo());
        escribirPagos(conexion().aux2.get());
        CerrarConexion();
    });
    // Only a refresh that ran to its end makes the printouts print (cargado).
    if (completo)
        for (platform::Listing* l : {&cuotas_, &vales_, &pagos_})
            l->fillCompleted();
    // Runs even after a failed refresh, so the selection never outlives a listing.
    olvidarSeleccion();
}

void frmDeudaCliente::listarPagos()
{
    const QString cliente = Text1->text();
    // As the refresh: the statement first, then the grid and its totals.
    EjecutarAccion([&] {
        if (cliente.isEmpty()) {
            escribirPagos(nullptr);
            return;
        }
        AbrirConexion();
        // Orders by payment day and Id only, unlike refrescar. fillCompleted is not called here,
        // so cargado stays as it was.
        AbrirRs(kSelectPagos + QStringLiteral("FechaPago DESC, Id DESC"), {cliente});
        escribirPagos(conexion().rs.get());
        CerrarConexion();
    });
    olvidarSeleccion();
}

void frmDeudaCliente::escribirPagos(odbc::RecordSet* rs)
{
    Totales t;
    const platform::ListingFill llenado(pagos_);
    // Same key layout as EscribirDocumentos: slot 0 for the header, then one key per listed
    // payment.
    ids_[2].assign(1, 0);
    if (rs && !rs->BOF()) {
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const odbc::RecordSet& r = *rs;
            const int fila = pagos_.addRow();
            const QString moneda = r["Moneda"].toString();
            const odbc::Value& monto = r["Monto"];
            pagos_.set(kFPago, Fecha(r["FechaPago"]));
            pagos_.set(kCliente, r["IdCliente"].toString());
            pagos_.set(kNombre, r["Nombre"].toString());
            pagos_.set(kFDoc, Fecha(r["FechaCuota"]));
            // A null amount gives an empty cell, and sumar leaves it out of the totals.
            pagos_.set(kMontoPago, monto.isNull() ? QString() : platform::Regional::instance().fixed(monto.toString()));
            pagos_.set(kMonedaPago, moneda);
            pagos_.set(kTipo, r["Tipo"].toString());
            t.sumar(monto, moneda);
            ids_[2].resize(std::size_t(fila) + 1, 0);
            ids_[2][std::size_t(fila)] = r["Id"].toLongLong();
            pagos_.nextRow();
        }
    }
    // Written on every call, so nullptr or an empty result shows the totals of no rows.
    Text6->setText(t.dolares.fijo());
    Text11->setText(t.pesos.fijo());
}

void frmDeudaCliente::MSFlexGrid1_Click()
{
    // Only the kind of target is recorded. The row itself is read from the list's selection when
    // Command1_Click runs.
    tipoDoc_ = kCuota;
}

void frmDeudaCliente::MSFlexGrid2_Click()
{
    tipoDoc_ = kVale;
}

void frmDeudaCliente::Command1_Click()
{
    // The target is taken now, as the click finds it.
    if (tipoDoc_.isEmpty())
        return;
    const bool esCuota = tipoDoc_ == kCuota;
    platform::Listing& lista = esCuota ? cuotas_ : vales_;
    const auto fila = lista.selectedRow();
    if (!fila)
        return;
    // The key comes from ids_ by row; the date, amount and currency come from the cells as shown.
    // PagarCuota or PagarVale uses them with the key to find the document.
    const qint64 id = idDeFila(esCuota ? 1 : 2, *fila);
    const QString fecha = lista.grid()->textMatrix(*fila, kFecha);
    const QString monto = lista.grid()->textMatrix(*fila, kMonto);
    const QString moneda = lista.grid()->textMatrix(*fila, kMoneda);
    const QString tipo = tipoDoc_;

    // enAccion_ stops onActivate from listing while frmMenuPago and frmPagoACuenta open and close.
    // Fin clears it on every return below.
    enAccion_ = true;
    struct Fin {
        frmDeudaCliente& f;
        ~Fin() { f.enAccion_ = false; }
    } fin{*this};

    // frmMenuPago chooses full or on-account payment by writing acuenta. It is reset first, so a
    // menu closed without a choice leads to the full-payment question.
    acuenta = false;
    platform::form<frmMenuPago>().showModal();
    // The window may be unloaded while the modal menu runs; in that case nothing of it is touched.
    if (!isLoaded())
        return;

    if (!acuenta) {
        if (platform::msgAsk(esCuota ? QStringLiteral("Desea realizar el pago de la cuota")
                                     : QStringLiteral("Desea realizar el pago del vale"))) {
            const QString ident = Text1->text();
            const QString nombre = Text2->text();
            qint64 filas = 0;
            const bool hecho = EjecutarAccion([&] {
                AbrirConexion();
                // Paying the document and recording the payment go into one transaction. When
                // PagarCuota or PagarVale changes no row, no payment is recorded and commit is not
                // called.
                odbc::runTransaction(Conn(), [&](odbc::Transaction& transaccion) {
                    filas = esCuota ? PagarCuota(ident, fecha, monto, id) : PagarVale(ident, fecha, monto, id);
                    if (filas > 0) {
                        IngresarPago(platform::currentDate(), ident, nombre, fecha, monto, moneda,
                                     esCuota ? kTipoCuota : kTipoVale);
                        transaccion.commit();
                    }
                });
                CerrarConexion();
            });
            if (hecho) {
                // filas is read only when EjecutarAccion completed. Zero means no document matched
                // the row's values and key.
                if (filas == 0)
                    platform::msgWarning(kDocumentoNoExiste);
                else
                    platform::msgInfo(esCuota ? QStringLiteral("El pago de la cuota se registro con exito")
                                              : QStringLiteral("El pago del vale se registro con exito"));
            }
        }
    } else {
        // The on-account window gets today's date and the document's amount and currency as the
        // proposed entry. It also gets the document's date, amount, type and key, which identify
        // the document.
        frmPagoACuenta& entrega = platform::form<frmPagoACuenta>();
        entrega.load();
        entrega.Text1->setText(platform::Regional::instance().shortDate(platform::currentDate()));
        entrega.Text2->setText(monto);
        entrega.Text3->setText(moneda);
        entrega.fechaant = fecha;
        entrega.montoant = monto;
        entrega.tipo = tipo;
        entrega.id = id;
        entrega.showModal();
    }

    if (!isLoaded())
        return;
    // Cleared before listing, so activations after this action list again; refrescar then drops
    // the target.
    enAccion_ = false;
    refrescar();
}

void frmDeudaCliente::Command3_Click()
{
    // Takes the selected payment row. Eliminar is enabled by a click on a listed payment and
    // disabled again by each listing.
    const auto fila = pagos_.selectedRow();
    if (!fila)
        return;
    const qint64 id = idDeFila(3, *fila);
    const QString fechaPago = MSFlexGrid3->textMatrix(*fila, kFPago);
    const QString cliente = MSFlexGrid3->textMatrix(*fila, kCliente);
    const QString fechaDoc = MSFlexGrid3->textMatrix(*fila, kFDoc);
    const QString monto = MSFlexGrid3->textMatrix(*fila, kMontoPago);
    if (!platform::msgAsk(QStringLiteral("Desea eliminar el Pago")))
        return;
    qint64 filas = 0;
    const bool hecho = EjecutarAccion([&] {
        AbrirConexion();
        // EliminarPago returns the number of rows it removed. Zero means no payment matched the
        // row's dates, customer, amount and key.
        filas = EliminarPago(fechaPago, cliente, fechaDoc, monto, id);
        CerrarConexion();
    });
    if (hecho) {
        if (filas == 0)
            platform::msgWarning(kPagoNoExiste);
        else
            platform::msgInfo(QStringLiteral("El Pago se elimino con éxito"));
    }
    // Only the payments are listed again; the document the payment settled was not touched.
    listarPagos();
}

void frmDeudaCliente::Command2_Click()
{
    if (!pagos_.cargado)
        return;   // nothing of this opening was listed
    if (!platform::msgAsk(QStringLiteral("Desea imprimir los pagos del cliente")))
        return;
    // Every payment listed, undated ones (listed last) too.
    int pagina = 1;
    // Prints as many payment rows as the listing holds, starting from page 1.
    if (ImprimirPagosCliente(*MSFlexGrid3, pagina, pagos_.count()))
        platform::msgPrinted(QStringLiteral("Los pagos se imprimieron con éxito"));
}

void frmDeudaCliente::Command4_Click()
{
    if (!cuotas_.cargado)
        return;   // nothing of this opening was listed (a refresh marks the three lists together)
    // The statement prints the window as it stands: the dollar totals and their peso twins.
    DatosEstadoCuenta datos;
    datos.nombre = Text2->text();
    datos.vehiculo = vehiculo;
    datos.deudaDolares = Text5->text();
    datos.pagosDolares = Text6->text();
    datos.deudaPesos = Text10->text();
    datos.pagosPesos = Text11->text();
    datos.cuotas = MSFlexGrid1;
    datos.vales = MSFlexGrid2;
    datos.pagos = MSFlexGrid3;
    // The row counts tell the statement how many listed rows of each grid to print.
    datos.filasCuotas = cuotas_.count();
    datos.filasVales = vales_.count();
    datos.filasPagos = pagos_.count();
    ImprimirEstadoCuentaCliente(Text1->text(), datos);
}

void AbrirDeudaCliente(const QString& ident, const QString& nombre, const QString& vehiculo)
{
    // load() comes first: it builds the boxes, and onLoad clears vehiculo, so anything written
    // before it would be lost. The boxes must be filled before showModal, whose activation lists
    // the customer in Text1.
    frmDeudaCliente& deuda = platform::form<frmDeudaCliente>();
    deuda.load();
    deuda.Text1->setText(ident);
    deuda.Text2->setText(nombre);
    deuda.Text7->setText(vehiculo);
    deuda.vehiculo = vehiculo;
    deuda.showModal();
}
