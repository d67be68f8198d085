/*
 * Shows the deal history of a vehicle found by register number. The listing has six columns and
 * fills only on demand, when Enter is pressed in Text1. Each matching record fills one row, and
 * the first row also fills the four read-only vehicle boxes. Command1 opens the selected deal from
 * the deal number in column 1 and the customer number in column 4.
 */
#include "deals/frmHistorialVehiculo.h"

#include "data/Listado.h"
#include "deals/FilasNegocios.h"
#include "deals/frmNegociosCliente.h"
#include "platform/Appearance.h"
#include "platform/MessageService.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>

using namespace platform;

frmHistorialVehiculo::frmHistorialVehiculo()
    : listado({{QStringLiteral("Fecha"), 1500}, {QStringLiteral("Negocio"), 1500},
               {QStringLiteral("Tipo"), 2000}, {QStringLiteral("Comprador"), 5000},
               {QStringLiteral("Nro Cliente"), 1500}, {QStringLiteral("Matricula"), 1500}},
              1000, Refill::OnDemand)
{
}

void frmHistorialVehiculo::build()
{
    setCaption(QStringLiteral("Historial del Vehículo"));
    setBorder(Border::FixedSingle);
    setClientSize(14790, 9045);
    setBaseFont(designFont(QStringLiteral("Calibri"), 9.75));
    addSalirMenu(addMenuBar(), *this);

    control<QLabel>(client(), QStringLiteral("Label1"), 240, 300, 1455, 375)->setText(QStringLiteral("Padrón :"));
    Text1 = control<QLineEdit>(client(), QStringLiteral("Text1"), 1680, 240, 4335, 495);
    Text1->setFont(designFont(QStringLiteral("Calibri"), 14.25));
    Text1->setAlignment(Qt::AlignCenter);

    auto* vehiculo = control<QGroupBox>(client(), QStringLiteral("Frame2"), 240, 960, 14295, 1095);
    vehiculo->setTitle(QStringLiteral("Vehículo"));
    // Each box sits 1100 to the right of its label's x, disabled, centred and on the same
    // background colour. The four calls place them 3540 apart.
    auto caja = [&](const char* nombre, const QString& titulo, int x) {
        control<QLabel>(vehiculo, QString(), x, 480, 1095, 255)->setText(titulo);
        auto* c = control<QLineEdit>(vehiculo, QString::fromLatin1(nombre), x + 1100, 420, 2235, 330);
        c->setEnabled(false);
        c->setAlignment(Qt::AlignCenter);
        platform::setBackColor(c, vbColor(0x00C0FFFF));
        return c;
    };
    Text2 = caja("Text2", QStringLiteral("Marca : "), 120);
    Text3 = caja("Text3", QStringLiteral("Modelo : "), 3660);
    Text4 = caja("Text4", QStringLiteral("Año : "), 7200);
    Text5 = caja("Text5", QStringLiteral("Matrícula : "), 10740);

    MSFlexGrid1 = CrearGrilla(client(), QStringLiteral("Historial"), 240, 2160, 14295, 5895, 13815, 5295, 6660,
                              8220, Command1);

    listado.load(MSFlexGrid1, {Command1});
    QObject::connect(Text1, &QLineEdit::returnPressed, window(), [this] { Text1_Enter(); });
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
}

void frmHistorialVehiculo::Text1_Enter()
{
    // An empty box only shows a message; the grid and the vehicle boxes keep what they showed.
    if (Text1->text().isEmpty()) {
        msgInfo(QStringLiteral("Primero ingrese un texto"));
        return;
    }
    // The statement selects every column and reads the fields by name. Its one "?" takes the typed
    // text wrapped by Contiene.
    LlenarListado(listado,
                  QStringLiteral("select * from Negocios where Padron like ? order by Fecha desc"),
                  {Contiene(Text1->text())},
                  [this](const odbc::RecordSet& rs) {
                      // Row 1 is the newest match because of the date order. When nothing matches,
                      // the vehicle boxes keep their earlier text.
                      if (listado.fila == 1) {
                          // The newest deal describes the vehicle.
                          Text2->setText(rs[QStringLiteral("Marca")].toString());
                          Text3->setText(rs[QStringLiteral("Modelo")].toString());
                          // fromUtf8 builds the column name with its non-ASCII "ñ" intact.
                          Text4->setText(rs[QString::fromUtf8("Año")].toString());
                          Text5->setText(rs[QStringLiteral("Matricula")].toString());
                      }
                      listado.set(0, FechaDe(rs[QStringLiteral("Fecha")]));
                      listado.set(1, rs[QStringLiteral("IdNegocio")].toString());
                      // Every row gets the type "VENTA" whatever the record holds.
                      listado.set(2, QStringLiteral("VENTA"));
                      listado.set(3, rs[QStringLiteral("NombreCliente")].toString());
                      listado.set(4, rs[QStringLiteral("IdCliente")].toString());
                      listado.set(5, rs[QStringLiteral("Matricula")].toString());
                  });
}

void frmHistorialVehiculo::Command1_Click()
{
    // Every listed deal opens in the deal window, whatever its number.
    if (!listado.selectedRow())
        return;
    // Column 1 holds the deal number and column 4 the customer number, both as set in the fill
    // above.
    AbrirNegocio(listado.selected(1), listado.selected(4));
}
