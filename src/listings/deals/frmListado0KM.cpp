/*
 * Lists new-car sales only on demand, filtered by make and optionally by dates, with the
 * customer's mobile and the deal's bank. ConsultaVentas turns the make text and an optional range
 * into one statement with its bound values. cmdMostrar_Click and Combo7_Click both hand that
 * statement to listar, which fills the grid, the count and the dollar and peso totals. The
 * selection of the fill later decides whether the printout names dates.
 */
#include "listings/deals/frmListado0KM.h"

#include "deals/Detalles.h"
#include "deals/FilasNegocios.h"
#include "platform/Appearance.h"
#include "platform/Regional.h"
#include "printing/ModImpresion.h"

#include <QLabel>

using namespace platform;

namespace {

std::vector<ListingColumn> columnas()
{
    std::vector<ListingColumn> c = ColumnasFilaNegocio();
    c[4].twips = 1700;   // Marca, after the phone
    // Inserting at 4 moves the make and every later column one place right; Banco, appended last,
    // lands at 9, where listar writes it.
    c.insert(c.begin() + 4, ListingColumn{QStringLiteral("Telefono"), 1200});
    c.push_back({QStringLiteral("Banco"), 2000});
    return c;
}

// Date, deal, customer, name, then the phone, then make, model, year, price.
constexpr DisposicionFila kFila0KM{0, 1, 2, 3, 5, 6, 7, 8};

} // namespace

frmListado0KM::Consulta frmListado0KM::ConsultaVentas(const QString& marca, const std::optional<RangoFechas>& rango)
{
    // Every piece of the statement is fixed text; the values are bound.
    Consulta c;
    QStringList condiciones;
    // The range condition comes first, so its values are bound ahead of a typed make's.
    if (rango) {
        condiciones << CondicionRango(*rango, QStringLiteral("n"));
        c.valores << ValoresRango(*rango);
    }
    // The electric groups and OTROS put fixed makes into the text. OTROS excludes only the eight
    // makes named, so makes offered in the box but outside that list fall under it.
    if (marca == QLatin1String("CHEVROLET ELECTRICOS"))
        condiciones << QStringLiteral("n.Marca = 'CHEVROLET' and n.Electrico = 1");
    else if (marca == QLatin1String("BYD ELECTRICOS"))
        condiciones << QStringLiteral("n.Marca = 'BYD' and n.Electrico = 1");
    else if (marca == QLatin1String("OTROS"))
        condiciones << QStringLiteral(
            "n.Marca not in ('CHEVROLET','FIAT','VOLKSWAGEN','SUZUKI','NISSAN','RENAULT','TOYOTA','FAW')");
    else if (marca != QLatin1String("TODOS")) {
        condiciones << QStringLiteral("n.Marca = ?");
        c.valores << marca;
    }
    // The new-car test, made by the server on the same rows the window would keep.
    condiciones << CondicionCeroKm(QStringLiteral("n"));
    // The left join keeps a sale whose customer is missing, with an empty phone. The phone and
    // bank follow the deal row at kCamposFila and kCamposFila + 1.
    c.sql = QStringLiteral("select ") + CamposFilaNegocio(QStringLiteral("n"))
        + QStringLiteral(", c.Celular, n.Banco from Negocios n left join Clientes c on c.Ident = n.IdCliente where ")
        + condiciones.join(QStringLiteral(" and ")) + QStringLiteral(" order by n.Fecha desc, n.IdNeg desc");
    return c;
}

// OnDemand and no activation hook: the grid stays empty until a pick or Mostrar.
frmListado0KM::frmListado0KM()
    : negocios(columnas(), 0, Refill::OnDemand)
{
}

void frmListado0KM::build()
{
    setCaption(QStringLiteral("Listado de Ventas de 0 KM"));
    setBorder(Border::FixedTool);
    setClientSize(19785, 10035);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    addSalirMenu(addMenuBar(), *this);

    auto* marca = control<QLabel>(client(), QStringLiteral("Label1"), 240, 600, 855, 255);
    marca->setText(QStringLiteral("Marca :"));
    marca->setFont(designFont(QStringLiteral("Calibri"), 9.75, Bold));
    Combo7 = CrearListaEditable(
        client(), QStringLiteral("Combo7"),
        {QStringLiteral("CHEVROLET"), QStringLiteral("CHEVROLET ELECTRICOS"), QStringLiteral("VOLKSWAGEN"),
         QStringLiteral("SUZUKI"), QStringLiteral("NISSAN"), QStringLiteral("RENAULT"), QStringLiteral("TOYOTA"),
         QStringLiteral("FIAT"), QStringLiteral("BYD"), QStringLiteral("BYD ELECTRICOS"), QStringLiteral("HYUNDAI"),
         QStringLiteral("FAW"), QStringLiteral("OTROS"), QStringLiteral("TODOS")},
        1140, 540, 2775, 345);
    CrearMarcoFechas(client(), 4200, 120, txtFechaIni, txtFechaFin, nullptr, cmdMostrar);
    MSFlexGrid1 = CrearMarcoGrilla(client(), 240, 1320, 19305, 7095);

    CrearCantidadYMonto(client(), Text1, Text2, pesos);
    Command2 = CrearBoton(client(), QStringLiteral("Command2"), QStringLiteral("Detalles"), 15600, 8520, 1815, 495);
    Command1 = CrearBoton(client(), QStringLiteral("Command1"), QStringLiteral("Imprimir"), 17520, 8520, 1815, 495);

    negocios.load(MSFlexGrid1, {Command2});
    DetallesSegunNegocio(negocios.listado, Command2, 1);
    QObject::connect(Combo7, &QComboBox::activated, window(), [this] { Combo7_Click(); });
    QObject::connect(cmdMostrar, &QPushButton::clicked, window(), [this] { cmdMostrar_Click(); });
    QObject::connect(Command2, &QPushButton::clicked, window(), [this] { Command2_Click(); });
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
}

bool frmListado0KM::listar(const Consulta& consulta, const SeleccionListada& seleccion)
{
    const bool lleno = negocios.llenar(consulta.sql, consulta.valores, [this](const odbc::RecordSet& rs) {
        const FilaNegocio f = LeerFilaNegocio(rs);
        f.escribir(negocios.listado, kFila0KM);
        // The phone and bank go into the two columns kFila0KM leaves free.
        negocios.listado.set(4, rs.text(kCamposFila));
        negocios.listado.set(9, rs.text(kCamposFila + 1));
        negocios.total().sumar(f);
    }, {}, seleccion);
    // A failed fill leaves the count and totals as they were, and the caller sees false.
    if (!lleno)
        return false;
    MostrarCantidad(Text1, negocios);
    pesos.mostrar(Text2, negocios.total());
    return true;
}

void frmListado0KM::cmdMostrar_Click()
{
    const QString marca = Combo7->currentText();
    if (marca.isEmpty())
        return;
    std::optional<RangoFechas> rango;
    SeleccionListada seleccion;
    // With one box or both empty, the sales of every date are listed. The boxes are left as they
    // are, and the selection carries no dates.
    if (!txtFechaIni->text().isEmpty() && !txtFechaFin->text().isEmpty()) {
        // Both boxes filled: both must be dates, or nothing happens.
        rango = RangoEnVigor(txtFechaIni, txtFechaFin);
        if (!rango)
            return;
        seleccion = SeleccionConFechas(txtFechaIni, txtFechaFin);
    }
    listar(ConsultaVentas(marca, rango), seleccion);
}

void frmListado0KM::Combo7_Click()
{
    // Every date: the date boxes are emptied once the sales are listed.
    if (!listar(ConsultaVentas(Combo7->currentText(), std::nullopt), {}))
        return;
    txtFechaIni->clear();
    txtFechaFin->clear();
}

void frmListado0KM::Command2_Click()
{
    // In this grid's layout, columns 1 and 2 hold the deal and the customer.
    Detalles(negocios.listado, 1, 2);
}

void frmListado0KM::Command1_Click()
{
    // Each printout starts at page 1 and adds the peso box's print text beside the dollar total.
    // Dates appear only when the listing used them.
    negocios.imprimir(true, [this](const SeleccionListada& seleccion) {
        int pagina = 1;
        const int filas = negocios.filasAImprimir(false);
        if (seleccion.conFechas)
            return ImprimirNegocios0KM2Fechas(*MSFlexGrid1, filas, pagina, seleccion.fechaIni, seleccion.fechaFin,
                                              Text1->text(), Text2->text(), pesos.textoParaImprimir());
        return ImprimirNegocios0KM(*MSFlexGrid1, filas, pagina, Text1->text(), Text2->text(),
                                   pesos.textoParaImprimir());
    });
}
