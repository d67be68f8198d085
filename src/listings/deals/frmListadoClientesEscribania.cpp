/*
 * Lists active customers by notary office. Each office name shown in the box maps to a shorter key
 * in kEscribanias. A pick turns the name into its key, stores it in claveEscribania and fills the
 * grid with the customers whose Escribano field contains that key. Activation lists every active
 * customer again, and every fill updates the count box.
 */
#include "listings/deals/frmListadoClientesEscribania.h"

#include "data/Listado.h"
#include "platform/Appearance.h"

#include <QGroupBox>
#include <QLabel>
#include <utility>

namespace {

// Display text and search key pairs: the box lists the first and ClaveDeEscribania returns the
// second, so both stay in step here. Example: "OTRAS" maps to itself.
const std::pair<const char*, const char*> kEscribanias[] = {
    {"QUORVEL LTDA", "QUORVEL"},
    {"QUENDAVIA OSTRAL Y P.BRAVIK", "OSTRAL"},
    {"QUENDA MIRVEL", "QUENDA"},
    {"DORSELA VARGOLINI", "DORSELA"},
    {"FAUNETA PERSOLLI", "PERSOLLI"},
    {"OTRAS", "OTRAS"},
};

} // namespace

// Six columns, in the order llenar copies the six selected fields.
frmListadoClientesEscribania::frmListadoClientesEscribania()
    : listado_({{QStringLiteral("Ident."), 1000},
                {QStringLiteral("Nombres"), 3500},
                {QStringLiteral("C.I"), 1500},
                {QStringLiteral("Direccion"), 3500},
                {QStringLiteral("Localidad"), 3000},
                {QStringLiteral("Carpeta"), 1000}},
               50000, platform::Refill::EveryActivation)
{
}

QString frmListadoClientesEscribania::ClaveDeEscribania(const QString& entrada)
{
    // Exact, case-sensitive comparison of the whole text; text not in the table returns an empty
    // key.
    for (const auto& [texto, clave] : kEscribanias)
        if (entrada == QString::fromUtf8(texto))
            return QString::fromUtf8(clave);
    return {};
}

void frmListadoClientesEscribania::build()
{
    using platform::control;
    setCaption(QStringLiteral("Listado de Clientes por Escribania"));
    setBorder(platform::Border::FixedTool);
    setClientSize(14040, 9240);
    setBaseFont(platform::designFont(QStringLiteral("Calibri"), 9.75));

    mnuSalir = platform::addSalirMenu(addMenuBar(), *this);

    auto* busqueda = control<QGroupBox>(client(), QStringLiteral("Frame1"), 120, 60, 13800, 1020);
    busqueda->setTitle(QStringLiteral("Búsqueda"));
    auto* etiqueta = control<QLabel>(busqueda, QStringLiteral("Label1"), 240, 440, 1300, 315);
    etiqueta->setText(QStringLiteral("Escribanía :"));
    Combo1 = control<QComboBox>(busqueda, QStringLiteral("Combo1"), 1560, 400, 4200, 375);
    // Editable with NoInsert, so typed text never becomes an item; the box starts blank.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    for (const auto& e : kEscribanias)
        Combo1->addItem(QString::fromUtf8(e.first));
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    QObject::connect(Combo1, &QComboBox::activated, [this](int) { Combo1_Click(); });

    auto* encontrados = control<QGroupBox>(client(), QStringLiteral("Frame2"), 120, 1200, 13800, 7200);
    encontrados->setTitle(QStringLiteral("Clientes Encontrados"));
    MSFlexGrid1 = control<platform::FlexGrid>(encontrados, QStringLiteral("MSFlexGrid1"), 120, 300, 13560, 6780);

    auto* cantidad = control<QLabel>(client(), QStringLiteral("Label2"), 10200, 8580, 1300, 375);
    cantidad->setText(QStringLiteral("Cantidad : "));
    Text1 = control<QLineEdit>(client(), QStringLiteral("Text1"), 11520, 8520, 1500, 405);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setReadOnly(true);
    Text1->setFont(platform::designFont(QStringLiteral("Calibri"), 9.75, platform::Bold));
    Text1->setStyleSheet(QStringLiteral("color: red"));
}

void frmListadoClientesEscribania::onLoad()
{
    // Binds the listing to the grid, which build must already have created.
    listado_.load(MSFlexGrid1);
}

void frmListadoClientesEscribania::onActivate()
{
    // Every active customer with no added condition, lowest Ident first.
    listado_.activate([this] { llenar(QString(), {}, QStringLiteral("Ident")); });
}

void frmListadoClientesEscribania::Combo1_Click()
{
    const QString clave = ClaveDeEscribania(Combo1->currentText());
    // A name not in the table keeps the key of the last matched pick, so the search repeats that
    // office.
    if (!clave.isEmpty())
        claveEscribania = clave;
    // The key is matched anywhere in the office text, letter case significant.
    llenar(QStringLiteral(" AND ") + CondicionContieneExacto(QStringLiteral("Escribano")), {claveEscribania},
           QStringLiteral("Ident DESC"));
}

void frmListadoClientesEscribania::llenar(const QString& condicion, const QVariantList& valores, const QString& orden)
{
    const bool completo = LlenarListado(
        listado_,
        QStringLiteral("SELECT Ident, Nombre, Cedula, Direccion, Ciudad, Numero FROM Clientes WHERE Activo = 1") +
            condicion + QStringLiteral(" ORDER BY ") + orden,
        valores, [this](const odbc::RecordSet& rs) {
            // Cell c takes field c: Ident, Nombre, Cedula, Direccion, Ciudad, Numero.
            for (int c = 0; c < 6; ++c)
                listado_.set(c, rs.at(c).toString());
        });
    // The count is written whether or not the fill ran to its end.
    Q_UNUSED(completo);
    Text1->setText(listado_.countText());
}
