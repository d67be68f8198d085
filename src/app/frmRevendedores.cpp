/*
 * The reseller window: a box for a new reseller (the next number, read-only, a name and Ingresar),
 * a grid of the Revendedores table and Eliminar under it. Loading shows the next number, and each
 * activation hands Listar to the listing to refill the grid. Each button runs its own action that
 * opens and closes the connection inside EjecutarAccion, and only when that returns true does
 * Actualizar refresh the grid, the number and the name box.
 */
#include "app/frmRevendedores.h"

#include "data/Accion.h"
#include "data/Listado.h"
#include "data/ModConexion.h"
#include "data/ModVarios.h"
#include "platform/Appearance.h"
#include "platform/MessageService.h"

#include <QGroupBox>
#include <QLabel>

using namespace platform;

frmRevendedores::frmRevendedores()
    : listado({{QStringLiteral("Ident"), 1000}, {QStringLiteral("Nombre"), 5500}}, 5000,
              Refill::EveryActivation)
{
}

void frmRevendedores::build()
{
    setCaption(QStringLiteral("Revendedores oficiales"));
    setBorder(Border::FixedTool);
    setClientSize(7200, 7200);
    addSalirMenu(addMenuBar(), *this);

    auto* nuevo = control<QGroupBox>(client(), "Frame1", 120, 60, 6960, 1560);
    nuevo->setTitle(QStringLiteral("Nuevo revendedor"));
    control<QLabel>(nuevo, "Label1", 120, 420, 900, 255)->setText(QStringLiteral("Ident :"));
    Text1 = control<QLineEdit>(nuevo, "Text1", 1080, 360, 1200, 315);
    // Text1 is display only: Command1_Click never reads it and takes the number afresh from
    // SumarContadorRevendedores.
    Text1->setReadOnly(true);
    platform::setBackColor(Text1, vbColor(0x00C0FFFF));
    control<QLabel>(nuevo, "Label2", 120, 960, 900, 255)->setText(QStringLiteral("Nombre :"));
    Text2 = control<QLineEdit>(nuevo, "Text2", 1080, 900, 4200, 315);
    Command1 = control<QPushButton>(nuevo, "Command1", 5460, 840, 1320, 435);
    Command1->setText(QStringLiteral("Ingresar"));
    Text1->setAlignment(Qt::AlignCenter);
    Text2->setAlignment(Qt::AlignCenter);

    auto* lista = control<QGroupBox>(client(), "Frame2", 120, 1680, 6960, 4800);
    lista->setTitle(QStringLiteral("Lista de Revendedores"));
    MSFlexGrid1 = control<FlexGrid>(lista, "MSFlexGrid1", 120, 300, 6720, 4380);

    Command2 = control<QPushButton>(client(), "Command2", 5760, 6600, 1320, 435);
    Command2->setText(QStringLiteral("Eliminar"));

    listado.load(MSFlexGrid1, {Command2});
    // window() is the context object, so Qt drops these connections when that window is destroyed.
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
    QObject::connect(Command2, &QPushButton::clicked, window(), [this] { Command2_Click(); });
}

void frmRevendedores::onLoad()
{
    MostrarNumero();
}

void frmRevendedores::onActivate()
{
    listado.activate([this] { Listar(); });
}

// Only reads the counter, outside any transaction, so another workstation inserting in between can
// make the number shown differ from the one later stored.
void frmRevendedores::MostrarNumero()
{
    EjecutarAccion([this] {
        AbrirConexion();
        Text1->setText(QString::number(LeerContadorRevendedores()));
        CerrarConexion();
    });
}

void frmRevendedores::Listar()
{
    // No parameters are bound; for each record the callback writes Ident into column 0 and Nombre
    // into column 1, in Ident order.
    LlenarListado(listado, QStringLiteral("Select * from Revendedores order by Ident"), {},
                  [this](const odbc::RecordSet& rs) {
                      listado.set(0, rs["Ident"].toString());
                      listado.set(1, rs["Nombre"].toString());
                  });
}

void frmRevendedores::Actualizar()
{
    Listar();
    MostrarNumero();
    // Clearing the name last means a second click on Ingresar with nothing typed returns at once,
    // without asking.
    Text2->clear();
}

void frmRevendedores::Command1_Click()
{
    const QString nombre = Text2->text();
    // isEmpty does not trim, so a name made only of blanks still goes on to be inserted.
    if (nombre.isEmpty())
        return;
    if (!msgAsk(QStringLiteral("Desea ingresar al nuevo revendedor")))
        return;
    const bool hecho = EjecutarAccion([&] {
        AbrirConexion();
        // The number is taken and the row inserted together, or neither.
        odbc::runTransaction(Conn(), [&](odbc::Transaction& t) {
            const int ident = SumarContadorRevendedores();
            AbrirAux(QStringLiteral("insert into Revendedores set Ident = ?, Nombre = ?"), {ident, nombre});
            t.commit();
        });
        // This message comes only after the transaction has returned, so it follows a committed
        // insert.
        msgInfo(QStringLiteral("El revendedor se ingresó con éxito"));
        CerrarConexion();
    });
    if (hecho)
        Actualizar();
}

void frmRevendedores::Command2_Click()
{
    // Nothing happens when no row is selected.
    if (!listado.selectedRow())
        return;
    // The Ident is read from column 0 before the question, while the selection is still the one
    // the user saw.
    const QString ident = listado.selected(0);
    if (!msgAsk(QStringLiteral("Desea eliminar al revendedor")))
        return;
    const bool hecho = EjecutarAccion([&] {
        AbrirConexion();
        AbrirRs(QStringLiteral("delete from Revendedores where Ident = ?"), {ident.toLongLong()});
        // No row deleted means the reseller was removed after the grid was filled, for example
        // from another workstation; the action still succeeds, so Actualizar drops the stale row.
        if (conexion().rs->rowsAffected() > 0)
            msgInfo(QStringLiteral("El revendedor se eliminó con éxito"));
        else
            msgWarning(QStringLiteral("Atención el revendedor ya no existe"));
        CerrarConexion();
    });
    if (hecho)
        Actualizar();
}
