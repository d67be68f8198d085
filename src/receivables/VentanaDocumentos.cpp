/*
 * Builds and runs the window that the voucher and instalment windows share, shaped by the Diseno a
 * derived window passes in. build lays out the customer frame, the amount, currency and date row,
 * any extra controls, and a frame holding the grid of unpaid documents, then wires the buttons.
 * listar fills the grid from the Diseno table and keeps each row's key in ids_ under the same
 * index. Command1_Click and Eliminar_Click check the input, ask the user, call the derived
 * ingresar or eliminar on a connection they open and close themselves, and then list again.
 */
#include "receivables/VentanaDocumentos.h"

#include "data/Accion.h"
#include "data/ModConexion.h"
#include "platform/Appearance.h"
#include "platform/Importe.h"
#include "platform/MessageService.h"
#include "platform/Regional.h"

#include <QGroupBox>

using platform::Importe;
using platform::MontoPlano;

namespace {

// The titles follow the order of the Columna enum below. anchos must hold at least four widths, or
// at() throws.
std::vector<platform::ListingColumn> Columnas(const std::vector<int>& anchos)
{
    const QString titulos[] = {QStringLiteral("Fecha"), QStringLiteral("Monto"), QStringLiteral("Moneda"),
                               QStringLiteral("Pago")};
    std::vector<platform::ListingColumn> columnas;
    for (std::size_t c = 0; c < 4; ++c)
        columnas.push_back({titulos[c], anchos.at(c)});
    return columnas;
}

// These are the grid columns that listar writes and Eliminar_Click reads back, so they must match
// the title order in Columnas.
enum Columna { kFecha = 0, kMonto = 1, kMoneda = 2, kPago = 3 };

} // namespace

// diseno_ is declared before listado_, so listado_ is built from the moved-in diseno_ and not from
// the moved-from parameter.
VentanaDocumentos::VentanaDocumentos(Diseno diseno)
    : diseno_(std::move(diseno)),
      listado_(Columnas(diseno_.anchos), diseno_.filasGrilla, platform::Refill::EveryActivation,
               platform::FilledRows::Listed)
{
}

QLabel* VentanaDocumentos::etiqueta(QWidget* padre, const QString& texto, int x, int y, int ancho)
{
    // Labels and boxes share a height of 375 twips and buttons use 495, so all controls on a row
    // line up.
    auto* l = platform::control<QLabel>(padre, QString(), x, y, ancho, 375);
    l->setText(texto);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit* VentanaDocumentos::caja(QWidget* padre, const char* nombre, int x, int y, int ancho)
{
    auto* c = platform::control<QLineEdit>(padre, QString::fromLatin1(nombre), x, y, ancho, 375);
    platform::setBackColor(c, platform::colors::kWhite);
    return c;
}

QPushButton* VentanaDocumentos::boton(QWidget* padre, const char* nombre, const QString& texto, int x, int y,
                                      int ancho)
{
    auto* b = platform::control<QPushButton>(padre, QString::fromLatin1(nombre), x, y, ancho, 495);
    b->setText(texto);
    b->setAutoDefault(false);
    b->setFont(platform::designFont(QStringLiteral("Calibri"), 11.25, platform::Bold));
    return b;
}

void VentanaDocumentos::build()
{
    setCaption(diseno_.caption);
    setBorder(platform::Border::FixedTool);
    setClientSize(diseno_.ancho, diseno_.alto);
    setBaseFont(platform::designFont(QStringLiteral("Calibri"), 9.75));
    QWidget* w = client();
    // Both frames start at x = 120 and leave 120 twips free on each side. With frmCuotas' width of
    // 8340 this gives 8100.
    const int anchoMarco = diseno_.ancho - 240;

    // The customer, written by the opener.
    auto* cliente = platform::control<QGroupBox>(w, QStringLiteral("Frame1"), 120, 60, anchoMarco, 1320);
    cliente->setTitle(QStringLiteral("Cliente"));
    etiqueta(cliente, QStringLiteral("Ident : "), 120, 330, 1080)->setObjectName(QStringLiteral("Label1"));
    Text1 = caja(cliente, "Text1", 1320, 330, 1500);
    etiqueta(cliente, QStringLiteral("Nombre : "), 120, 810, 1080)->setObjectName(QStringLiteral("Label2"));
    // The name box ends 240 twips inside its frame: 1320 + (8100 - 1560) = 7860.
    Text2 = caja(cliente, "Text2", 1320, 810, anchoMarco - 1560);
    // The opener fills in the customer, so the user cannot change which customer's documents are
    // listed.
    for (QLineEdit* c : {Text1.data(), Text2.data()}) {
        c->setEnabled(false);
        platform::setBackColor(c, platform::colors::kLightYellow);
        c->setFont(platform::designFont(QStringLiteral("Calibri"), 11.25));
    }

    // The document.
    etiqueta(w, QStringLiteral("Monto : "), 120, 1560, 1080)->setObjectName(QStringLiteral("Label3"));
    Text11 = caja(w, "Text11", 1320, 1560, 1800);
    Combo4 = platform::control<QComboBox>(w, QStringLiteral("Combo4"), 3240, 1560, 1080, 375);
    Combo4->addItems({QStringLiteral("U$S"), QStringLiteral("$")});
    Combo4->setCurrentIndex(0);
    QFont negrita = Combo4->font();
    negrita.setBold(true);
    Combo4->setFont(negrita);
    etiqueta(w, QStringLiteral("Fecha : "), 120, 2040, 1080)->setObjectName(QStringLiteral("Label4"));
    Text3 = caja(w, "Text3", 1320, 2040, 1800);
    Command1 = boton(w, "Command1", QStringLiteral("Ingresar"), diseno_.ancho - 2640, 1500, 2400);
    // 2520 is the row below the date row, which starts at 2040 and is 480 twips high.
    buildExtra(2520);

    // The unpaid documents.
    const int arriba = 2040 + diseno_.altoDatos;
    const int altoMarco = diseno_.alto - arriba - 120;
    auto* documentos = platform::control<QGroupBox>(w, QStringLiteral("Frame2"), 120, arriba, anchoMarco, altoMarco);
    documentos->setTitle(diseno_.marco);
    MSFlexGrid1 = platform::control<platform::FlexGrid>(documentos, QStringLiteral("MSFlexGrid1"), 120, 300,
                                                        anchoMarco - 240, altoMarco - 1020);
    // The control name comes from the Diseno, for example Command3 for frmCuotas.
    eliminar_ = boton(documentos, diseno_.nombreEliminar.toLatin1().constData(), QStringLiteral("Eliminar"),
                      anchoMarco - 2520, altoMarco - 615, 2400);

    mnuSalir = platform::addSalirMenu(addMenuBar(), *this);
    mnuSalir->setText(diseno_.salir);

    QWidget* ctx = window();
    QObject::connect(Command1, &QPushButton::clicked, ctx, [this] { Command1_Click(); });
    QObject::connect(eliminar_, &QPushButton::clicked, ctx, [this] { Eliminar_Click(); });

    listado_.load(MSFlexGrid1);
    listado_.fila = 1;   // nothing listed until the first listing of this opening succeeds
    ids_.clear();
}

void VentanaDocumentos::onActivate()
{
    listado_.activate([this] { listar(); });
}

qint64 VentanaDocumentos::idDeFila(int fila) const
{
    // A row outside ids_, such as the header, yields 0.
    return fila >= 0 && fila < int(ids_.size()) ? ids_[std::size_t(fila)] : 0;
}

void VentanaDocumentos::listar()
{
    // Entry 0 stands for the header row, so a grid row and its key share an index. Resetting the
    // list first means a listing that fails keeps no keys from an earlier one.
    ids_.assign(1, 0);
    const QString cliente = Text1->text();
    EjecutarAccion([&] {
        // llenado lives for the whole lambda, so the early return for an empty customer also ends
        // at the close of its scope.
        const platform::ListingFill llenado(listado_);
        if (cliente.isEmpty())
            return;
        AbrirConexion();
        // Rows with the same due date are ordered by key, which keeps the list stable from one
        // listing to the next.
        AbrirRs(QStringLiteral("SELECT Id, Vencimiento, Monto, Moneda FROM %1 WHERE Cliente = ? AND Pago = 0"
                               " ORDER BY Vencimiento, Id")
                    .arg(diseno_.tabla),
                {cliente});
        odbc::RecordSet& rs = *conexion().rs;
        if (!rs.BOF()) {
            const platform::Regional& regional = platform::Regional::instance();
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                const int fila = listado_.addRow();
                const QDate vencimiento = rs["Vencimiento"].toDate();
                // A Null or zero date shows as an empty cell. The id form of the delete matches
                // that empty cell only while the row still has no date.
                listado_.set(kFecha, vencimiento.isValid() ? regional.shortDate(vencimiento) : QString());
                // This cell text is what Eliminar_Click sends back as the amount part of the row's
                // address.
                listado_.set(kMonto, MontoPlano(rs["Monto"].toString()));
                listado_.set(kMoneda, rs["Moneda"].toString());
                listado_.set(kPago, QStringLiteral("NO"));
                // Growing ids_ to fila + 1 keeps ids_[fila] valid whatever row number addRow
                // returns.
                ids_.resize(std::size_t(fila) + 1, 0);
                ids_[std::size_t(fila)] = rs["Id"].toLongLong();
                listado_.nextRow();
            }
        }
        CerrarConexion();
    });
}

void VentanaDocumentos::Command1_Click()
{
    if (Text1->text().isEmpty() || Text11->text().isEmpty() || Text3->text().isEmpty()) {
        platform::msgWarning(QStringLiteral("Atencion hay datos incompletos"));
        return;
    }
    const platform::Regional& regional = platform::Regional::instance();
    // The same rules the insert applies (Importe::aGuardar, parseDate) are checked before the
    // question, so bad input gets a warning rather than an exception.
    if (!Importe::aGuardar(Text11->text()) || !regional.parseDate(Text3->text())) {
        platform::msgWarning(kErroresEnDatos);
        return;
    }
    if (!platform::msgAsk(diseno_.preguntaIngresar))
        return;
    const bool hecho = EjecutarAccion([&] {
        AbrirConexion();
        ingresar(Text1->text(), Text2->text(), Text11->text(), Text3->text(), Combo4->currentText());
        CerrarConexion();
    });
    if (hecho)
        platform::msgInfo(diseno_.confirmaIngresar);
    // The list is refreshed whether or not the insert succeeded.
    listar();
}

void VentanaDocumentos::Eliminar_Click()
{
    const auto fila = listado_.selectedRow();
    if (!fila)
        return;
    // The date, amount and key are taken before the question, so they describe the row that was
    // selected.
    const QString vencimiento = MSFlexGrid1->textMatrix(*fila, kFecha);
    const QString monto = MSFlexGrid1->textMatrix(*fila, kMonto);
    const qint64 id = idDeFila(*fila);
    if (!platform::msgAsk(diseno_.preguntaEliminar))
        return;
    qint64 filas = 0;
    const bool hecho = EjecutarAccion([&] {
        AbrirConexion();
        filas = eliminar(Text1->text(), vencimiento, monto, id);
        CerrarConexion();
    });
    if (hecho) {
        // No row matched: since the listing, the document was paid, its amount changed, or it was
        // deleted.
        if (filas == 0)
            platform::msgWarning(kDocumentoNoExiste);
        else
            platform::msgInfo(diseno_.confirmaEliminar);
    }
    listar();
}
