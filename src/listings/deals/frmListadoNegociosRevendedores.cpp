/*
 * Lists one reseller's deals with what each deal's customer still owes in unpaid instalments and
 * vouchers. Consulta builds one statement in which four subselects, placed after the common deal
 * fields, sum those documents per table and currency. llenar writes each row's common cells and
 * the debt columns 7 to 10, and adds to the totals once per customer. Picking a reseller or
 * ticking the check box lists again, llenarRevendedores rewrites the reseller list at every
 * activation, and Command1_Click prints the grid.
 */
#include "listings/deals/frmListadoNegociosRevendedores.h"

#include "data/Accion.h"
#include "data/ModConexion.h"
#include "deals/ModClientesNegocios.h"
#include "platform/Appearance.h"
#include "platform/Importe.h"
#include "printing/ModImpresion.h"

#include <QLabel>
#include <QSet>

using namespace platform;

namespace {

// The customer number of a deal as the text the documents store it under, in
// the documents' own collation (blanks at the end do not count, as in any
// comparison of texts there).
const QString kClienteComoTexto =
    QStringLiteral("cast(%1IdCliente as char character set utf8mb4) collate utf8mb4_unicode_ci");

// Keeps the first seven common deal columns, then adds the dollar debt, its instalment and voucher
// parts, and the peso debt as columns 7 to 10.
std::vector<ListingColumn> columnas()
{
    std::vector<ListingColumn> c = ColumnasFilaNegocio();
    c.resize(7);
    c.push_back({QStringLiteral("Deuda(U$S)"), 1500});
    c.push_back({QStringLiteral("Cuotas"), 1200});
    c.push_back({QStringLiteral("Vales"), 1200});
    c.push_back({QStringLiteral("Deuda($)"), 1500});
    return c;
}

// The unpaid documents of the deal's customer in a table, summed in dollars
// (Moneda exactly "U$S", byte for byte) or in pesos (any other currency,
// Null included); each sum is one look-up of the customer's index entries.
QString Deuda(const char* tabla, bool dolares)
{
    // For dollars the case reads "then Monto else null", so only rows whose currency is exactly
    // "U$S" add. For pesos it reads "then null else Monto", so every other row adds, including a
    // Null currency, because a Null comparison falls to the else. The binary cast makes a
    // lower-case "u$s" count as pesos. With no matching row the sum is Null.
    return QStringLiteral("(select sum(case when cast(Moneda as binary) = 'U$S' then %1 end) from %2 "
                          "where Cliente = %3 and Pago = 0)")
        .arg(dolares ? QStringLiteral("Monto else null") : QStringLiteral("null else Monto"),
             QLatin1String(tabla), kClienteComoTexto.arg(QStringLiteral("n.")));
}

// A summed amount: zero when there is none (Null).
Importe ImporteDe(const odbc::Value& v)
{
    // For example, a customer with no unpaid peso vouchers gets Null from that subselect; it
    // becomes zero here, so the additions in llenar still work.
    return Importe::deTextoOCero(v.toString());
}

} // namespace

// The four sums follow the common fields in this order: dollar instalments, peso instalments,
// dollar vouchers, peso vouchers. llenar reads them at kCamposFila to kCamposFila + 3 in the same
// order.
QString frmListadoNegociosRevendedores::Consulta()
{
    // The documents belong to the customer number as text: compared as text,
    // as the documents store it.
    return QStringLiteral("select ") + CamposFilaNegocio(QStringLiteral("n")) + QStringLiteral(", ") +
           Deuda("Cuotas", true) + QStringLiteral(", ") + Deuda("Cuotas", false) + QStringLiteral(", ") +
           Deuda("Vales", true) + QStringLiteral(", ") + Deuda("Vales", false) +
           QStringLiteral(" from Negocios n where n.Revendedor = ? order by n.Fecha desc, n.IdNeg desc");
}

frmListadoNegociosRevendedores::frmListadoNegociosRevendedores()
    : negocios(columnas(), 5000, Refill::OnDemand)
{
}

void frmListadoNegociosRevendedores::build()
{
    setCaption(QStringLiteral("Listado de Negocios por Revendedor"));
    setBorder(Border::FixedTool);
    setClientSize(19785, 10035);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    addSalirMenu(addMenuBar(), *this);

    auto* revendedor = control<QLabel>(client(), QStringLiteral("Label1"), 240, 600, 1335, 255);
    revendedor->setText(QStringLiteral("Revendedor :"));
    revendedor->setFont(designFont(QStringLiteral("Calibri"), 9.75, Bold));
    Combo15 = CrearListaEditable(client(), QStringLiteral("Combo15"), {}, 1620, 540, 4215, 345);
    Check1 = control<QCheckBox>(client(), QStringLiteral("Check1"), 6240, 570, 3615, 315);
    Check1->setText(QStringLiteral("Filtrar solo negocios con deuda"));
    Check1->setFont(designFont(QStringLiteral("Calibri"), 9.75, Bold));
    MSFlexGrid1 = CrearMarcoGrilla(client(), 240, 1320, 19305, 7095);

    CrearEtiquetaResultado(client(), QStringLiteral("Label2"), QStringLiteral("Monto de deuda total :"), 240, 8640,
                           2415, 315);
    Text2 = CrearCajaResultado(client(), QStringLiteral("Text2"), 2760, 8580, 2295, 405);
    CrearEtiquetaResultado(client(), QStringLiteral("Label3"), QStringLiteral("U$S"), 5160, 8640, 495, 315);
    pesos.crear(client(), QStringLiteral("txtPesos"), 5880, 8580, 2295, 405);
    Command1 = CrearBoton(client(), QStringLiteral("Command1"), QStringLiteral("Imprimir"), 17520, 8520, 1815, 495);

    negocios.load(MSFlexGrid1);
    QObject::connect(Combo15, &QComboBox::activated, window(), [this] { Combo15_Click(); });
    QObject::connect(Check1, &QCheckBox::clicked, window(), [this] { Check1_Click(); });
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
}

void frmListadoNegociosRevendedores::onActivate()
{
    // The resellers are read again each time the window is activated, so resellers added in the
    // meantime appear.
    llenarRevendedores();
}

void frmListadoNegociosRevendedores::llenarRevendedores()
{
    EjecutarAccion([this] {
        AbrirConexion();
        AbrirRs(QStringLiteral("Select Ident, Nombre from Revendedores order by Ident"));
        odbc::RecordSet& rs = *conexion().rs;
        QStringList entradas;
        if (!rs.BOF()) {
            rs.MoveFirst();
            while (!rs.Eof()) {
                entradas << rs[QStringLiteral("Ident")].toString() + QStringLiteral("- ") +
                                rs[QStringLiteral("Nombre")].toString();
                rs.MoveNext();
            }
        }
        CerrarConexion();
        // The list is written anew; what the box holds stays.
        const QString escrito = Combo15->currentText();
        Combo15->clear();
        Combo15->addItems(entradas);
        // A typed text that is not in the new list gives index -1, which clears the selection;
        // setEditText then puts the text back in either case.
        Combo15->setCurrentIndex(entradas.indexOf(escrito));
        Combo15->setEditText(escrito);
    });
}

void frmListadoNegociosRevendedores::Combo15_Click()
{
    if (Combo15->currentText().isEmpty())
        return;
    // Picking a reseller lists all of its deals, without the debt filter.
    llenar(false);
}

void frmListadoNegociosRevendedores::Check1_Click()
{
    if (Combo15->currentText().isEmpty())
        return;
    // The filter follows the box: ticked keeps only deals whose customer owes something, and
    // unticked lists them all again.
    llenar(Check1->isChecked());
}

void frmListadoNegociosRevendedores::llenar(bool soloConDeuda)
{
    // The reseller's entry names the printout; its number as the deal window stores it.
    SeleccionListada seleccion;
    seleccion.eleccion = Combo15->currentText();
    const QString clave = NumeroDeRevendedor(seleccion.eleccion);
    QSet<QString> contados;
    // Counting from the first debt field desde: dollars are the instalments at desde plus the
    // vouchers at desde + 2, and pesos are the fields at desde + 1 and desde + 3.
    const auto deuda = [](const odbc::RecordSet& rs, int desde) {
        return std::pair{ImporteDe(rs.at(desde)) + ImporteDe(rs.at(desde + 2)),
                         ImporteDe(rs.at(desde + 1)) + ImporteDe(rs.at(desde + 3))};
    };
    const ListadoNegocios::Filtro conDeuda = [&](const odbc::RecordSet& rs) {
        const auto [dolares, pesos] = deuda(rs, kCamposFila);
        return dolares.esPositivo() || pesos.esPositivo();
    };
    const bool lleno = negocios.llenar(
        Consulta(), {clave},
        [&](const odbc::RecordSet& rs) {
            Listing& l = negocios.listado;
            const FilaNegocio fila = LeerFilaNegocio(rs);
            // The common fields go to columns 0 to 6; the -1 leaves the eighth one out, because
            // the grid's columns were cut to seven.
            fila.escribir(l, {0, 1, 2, 3, 4, 5, 6, -1});
            const Importe cuotas = ImporteDe(rs.at(kCamposFila));
            const Importe vales = ImporteDe(rs.at(kCamposFila + 2));
            const Importe enPesos = ImporteDe(rs.at(kCamposFila + 1)) + ImporteDe(rs.at(kCamposFila + 3));
            const Importe enDolares = cuotas + vales;
            // The cells are written before the once-per-customer check, so every row shows its
            // customer's debt. For example, instalments of 100 and vouchers of 50 in dollars show
            // 150 in column 7.
            l.set(7, enDolares.plano());
            l.set(8, cuotas.fijo());
            l.set(9, vales.fijo());
            l.set(10, enPesos.plano());
            // A customer's debt is the customer's, not the deal's: counted once.
            if (contados.contains(fila.cliente))
                return;
            contados.insert(fila.cliente);
            // If two deals belong to that customer, both rows show 150, but the dollar total takes
            // 150 once. The dollar total takes every first sum, zero included; the peso total
            // takes only a nonzero one.
            negocios.total().sumar(enDolares, false);
            if (!enPesos.esCero())
                negocios.total().sumar(enPesos, true);
        },
        soloConDeuda ? conDeuda : ListadoNegocios::Filtro(), seleccion);
    // The totals show only when the fill ran to its end.
    if (lleno)
        pesos.mostrar(Text2, negocios.total());
}

void frmListadoNegociosRevendedores::Command1_Click()
{
    negocios.imprimir(false, [this](const SeleccionListada& seleccion) {
        int pagina = 1;
        // The printout takes the dollar total's text, the reseller entry the listing was made for,
        // and the peso total's text.
        return ImprimirNegociosRevendedor(*MSFlexGrid1, negocios.filasAImprimir(true), pagina, Text2->text(),
                                          seleccion.eleccion, pesos.textoParaImprimir());
    });
}
