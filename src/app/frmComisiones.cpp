/*
 * Shows the Comisiones table in a grid, and inserts, updates and deletes rows through an entry
 * frame. A grid click copies the selected row into the fields and switches Command1 to "Editar"; a
 * click with no row selected switches it back to "Ingresar". Command1 and Command2 run inside
 * EjecutarAccion and relist the grid when it reports success. The listing is also refilled on
 * every activation of the window.
 */
#include "app/frmComisiones.h"

#include "data/Accion.h"
#include "data/Listado.h"
#include "data/ModConexion.h"
#include "data/ModVarios.h"
#include "platform/Appearance.h"
#include "platform/MessageService.h"
#include "platform/Regional.h"

#include <QGroupBox>
#include <QLabel>

using namespace platform;

namespace {

bool preguntar(const QString& texto)
{
    // Only Yes counts as consent; any other answer is a no.
    return MessageService::current().show(MsgIcon::Information, MsgButtons::YesNo, texto) == MsgAnswer::Yes;
}

const QString kIngresar = QStringLiteral("Ingresar");
const QString kEditar = QStringLiteral("Editar");

} // namespace

// Two columns with their widths; EveryActivation makes onActivate refill the grid each time the
// window is activated.
frmComisiones::frmComisiones()
    : listado({{QStringLiteral("Institución"), 3700}, {QStringLiteral("Comisión(%)"), 1200}}, 1000,
              Refill::EveryActivation)
{
}

void frmComisiones::build()
{
    setCaption(QStringLiteral("Configuración de Comisiones"));
    setClientSize(5640, 6300);
    addSalirMenu(addMenuBar(), *this);

    auto* instituciones = control<QGroupBox>(client(), "Frame1", 120, 60, 5400, 3720);
    instituciones->setTitle(QStringLiteral("Instituciones"));
    MSFlexGrid1 = control<FlexGrid>(instituciones, "MSFlexGrid1", 120, 300, 5160, 3300);

    auto* ingreso = control<QGroupBox>(client(), "Frame2", 120, 3840, 5400, 1680);
    ingreso->setTitle(QStringLiteral("Ingreso y Edicion"));
    control<QLabel>(ingreso, "Label1", 120, 420, 1200, 255)->setText(QStringLiteral("Institución :"));
    Text1 = control<QLineEdit>(ingreso, "Text1", 1320, 360, 3960, 315);
    control<QLabel>(ingreso, "Label2", 120, 1020, 1200, 255)->setText(QStringLiteral("Comisión :"));
    Text2 = control<QLineEdit>(ingreso, "Text2", 1320, 960, 1200, 315);
    control<QLabel>(ingreso, "Label3", 2580, 1020, 300, 255)->setText(QStringLiteral("%"));
    Command1 = control<QPushButton>(ingreso, "Command1", 3840, 900, 1440, 435);
    Command1->setText(kIngresar);
    Text1->setAlignment(Qt::AlignCenter);
    Text2->setAlignment(Qt::AlignCenter);

    Command2 = control<QPushButton>(client(), "Command2", 4080, 5700, 1440, 435);
    Command2->setText(QStringLiteral("Borrar"));

    listado.load(MSFlexGrid1, {Command2});
    // The window is the connection's context, so these handlers are disconnected when it is
    // destroyed.
    QObject::connect(MSFlexGrid1, &FlexGrid::cellClicked, window(), [this] { MSFlexGrid1_Click(); });
    QObject::connect(Command1, &QPushButton::clicked, window(), [this] { Command1_Click(); });
    QObject::connect(Command2, &QPushButton::clicked, window(), [this] { Command2_Click(); });
}

void frmComisiones::onActivate()
{
    listado.activate([this] { Listar(); });
}

void frmComisiones::Listar()
{
    // Each record fills one grid row: the institution and its rate written by TextoComision.
    LlenarListado(listado, QStringLiteral("select * from Comisiones order by Institucion"), {},
                  [this](const odbc::RecordSet& rs) {
                      listado.set(0, rs["Institucion"].toString());
                      listado.set(1, TextoComision(rs["Comision"].toVariant()));
                  });
}

void frmComisiones::MSFlexGrid1_Click()
{
    // No selected row puts the window back into entry mode with empty fields.
    if (listado.selectedRow()) {
        Command1->setText(kEditar);
        Text1->setText(listado.selected(0));
        Text2->setText(listado.selected(1));
    } else {
        Command1->setText(kIngresar);
        Text1->clear();
        Text2->clear();
    }
}

void frmComisiones::Command1_Click()
{
    const QString institucion = Text1->text();
    const QString comision = Text2->text();
    // Leaves silently, with no message, when the institution is empty or the rate does not parse
    // as a percentage.
    if (institucion.isEmpty() || !Regional::instance().parsePercentage(comision))
        return;
    const bool hecho = EjecutarAccion([&] {
        AbrirConexion();
        // The mode is read from the button's caption, so it must match the constants that
        // MSFlexGrid1_Click writes.
        if (Command1->text() == kIngresar) {
            if (preguntar(QStringLiteral("Desea ingresar el nuevo registro"))) {
                IngresarComision(institucion, comision);
                msgInfo(QStringLiteral("El registro ingresó con éxito"));
            }
        } else if (preguntar(QStringLiteral("Desea editar el registro"))) {
            // The count of rows changed; 0 means no row has that institution.
            if (ModificarComision(institucion, comision) > 0)
                msgInfo(QStringLiteral("El registro ingresó con éxito"));
            else
                msgWarning(QStringLiteral("Atención no hay ninguna comisión de esa institución"));
        }
        CerrarConexion();
    });
    // hecho comes from EjecutarAccion, not from the user's answer, so the grid is relisted after a
    // No as well.
    if (hecho)
        Listar();
}

void frmComisiones::Command2_Click()
{
    if (!listado.selectedRow())
        return;
    // Copied from the selected row before the question.
    const QString institucion = listado.selected(0);
    const QString comision = listado.selected(1);
    if (!msgAsk(QStringLiteral("Desea borrar el registro")))
        return;
    const bool hecho = EjecutarAccion([&] {
        AbrirConexion();
        // The rate cell shows the stored value exactly, so it finds its row; an
        // empty cell stands for a row without a rate.
        if (const auto tasa = Regional::instance().parsePercentage(comision))
            AbrirRs(QStringLiteral("delete from Comisiones where Institucion = ? "
                                   "and Comision = CAST(? AS DECIMAL(12,4))"),
                    {institucion, *tasa});
        else
            AbrirRs(QStringLiteral("delete from Comisiones where Institucion = ? and Comision is null"),
                    {institucion});
        // No row matched: another change has already removed it.
        if (conexion().rs->rowsAffected() > 0)
            msgInfo(QStringLiteral("El registro se eliminó con éxito"));
        else
            msgWarning(QStringLiteral("Atención el registro ya no existe"));
        // The fields are emptied whether or not a row was deleted.
        Text1->clear();
        Text2->clear();
        CerrarConexion();
    });
    if (hecho)
        Listar();
}
