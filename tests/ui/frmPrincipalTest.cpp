// The main window: caption, date, shortcut labels and their hover colouring, the
// menu tree with its hidden items, the exit question, and what each wired menu
// item or shortcut opens and sets on its target.
#include "app/frmAcercaDe.h"
#include "customers/frmBusClientes.h"
#include "customers/frmClientes.h"
#include "app/frmPrincipal.h"
#include "customers/frmListadoClientes.h"
#include "deals/frmNegociosCliente.h"
#include "receivables/frmRefinanciacionCliente.h"
#include "listings/debts/frmListadoCVCobrados.h"
#include "listings/debts/frmListadoDeudasFechas.h"
#include "platform/Appearance.h"
#include "platform/Clock.h"
#include "platform/Regional.h"
#include "receivables/frmDeudaCliente.h"
#include "support/Screen.h"
#include "support/WindowDatabaseTest.h"
#include "support/WindowTest.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QtTest/QTest>
#include <functional>
#include <map>
#include <optional>

using namespace platform;

namespace {

// Exercises the main window through Qt by reading its labels, turning its menu bar into text
// lines, sending mouse moves and clicks, triggering menu actions, and watching the message
// recorder, modal recorder and end-of-program counter that the base fixtures provide. Each test
// starts with the main window shown. A table maps each wired control to the window name it must
// open, plus a check that runs while that window is shown. Two tests read that table: one checks
// enabling and opening, the other runs on a small screen where every window must fit and keep its
// buttons reachable. Modal callbacks must be registered with then before the trigger that shows
// the window.
class MainWindow : public WindowTest {
protected:
    // The base setup runs first, and only then is the main window shown, so every test starts from
    // a loaded main window.
    void SetUp() override
    {
        WindowTest::SetUp();
        form<frmPrincipal>().showMain();
    }
    // Shorthand for the main window's form, used by every test in this fixture.
    frmPrincipal& principal() { return form<frmPrincipal>(); }

    // The menu tree as lines: two blanks per level, "(hidden)" after hidden
    // items, "[off]" after disabled ones, "---" for separators.
    static void walk(const QList<QAction*>& actions, int level, QStringList& out)
    {
        for (QAction* a : actions) {
            // Each line is level times two spaces, then the text (or "---" for a separator), then
            // " =" and the object name. For example, "Alta Cliente" one level down becomes "  Alta
            // Cliente =mnuClientesA".
            QString line = QString(level * 2, QLatin1Char(' '))
                + (a->isSeparator() ? QStringLiteral("---") : a->text()) + " =" + a->objectName();
            if (!a->isVisible())
                line += " (hidden)";
            out << line;
            // Submenus are walked depth first, so each child's line comes right after its parent's
            // line and before the parent's next sibling.
            if (a->menu())
                walk(a->menu()->actions(), level + 1, out);
        }
    }
    QStringList tree()
    {
        QStringList out;
        // The walk starts at level 0 with the menu bar's own actions, so top-level menus carry no
        // indent.
        walk(principal().menuBar()->actions(), 0, out);
        return out;
    }

    static void moveOver(QWidget* w)
    {
        // Builds a button-less move at local point (2, 2), with the matching global point, so
        // handlers that read either position agree.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers synchronously, so the colour change can be checked as soon as this
        // returns.
        QApplication::sendEvent(w, &move);
    }
};

TEST_F(MainWindow, CaptionDateAndShortcutLabels)
{
    EXPECT_EQ(principal().caption(), "Bienvenidos a Quorvel Dravones");
    // The expected text goes through the same regional long-date formatting of today, so the test
    // does not depend on the calendar day.
    EXPECT_EQ(principal().lblFecha->text(), Regional::instance().longDate(QDate::currentDate()));
    EXPECT_EQ(principal().client()->size(), QSize(1023, 766));

    // index selects the Label2 slot; pixels is the label's geometry relative to its parent.
    struct Case { int index; const char* text; QRect pixels; };
    const Case cases[] = {
        {0, "Producido por Vantry-Software", {24, 704, 209, 17}},
        {1, "Deudores", {576, 680, 89, 25}},
        {2, "Morosos", {704, 680, 89, 25}},
        {3, "Busqueda Permutas", {704, 80, 169, 25}},
        {4, "Busqueda de Clientes", {456, 32, 177, 25}},
        {5, "Historial Vehículo", {456, 80, 153, 25}},
        {6, "Busqueda por Mat./Padrón", {704, 32, 225, 25}},
    };
    for (const Case& c : cases) {
        // The label is found by its object name "Label2(i)", and the next check ties it to the
        // same array slot, so the name and the index must agree.
        QLabel* label = principal().window()->findChild<QLabel*>(QStringLiteral("Label2(%1)").arg(c.index));
        ASSERT_NE(label, nullptr) << c.index;
        EXPECT_EQ(label, principal().Label2[c.index].data());
        EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(label->geometry(), c.pixels) << c.text;
    }
    EXPECT_EQ(principal().Label2[0]->toolTip(), QString::fromUtf8("Contactános"));
}

TEST_F(MainWindow, TheDateShownIsTheProgramsClock)
{
    // installClock returns the clock it replaces, and it is put back at the end. The EXPECT
    // between does not abort, so the restore still runs.
    const auto previous = installClock([] { return QDateTime(QDate(2030, 12, 31), QTime(23, 59, 59)); });
    principal().unload();   // the date is written when the window loads
    // Reloading makes the window write the date from the fixed clock. 31 December 2030 is a
    // Tuesday, hence the "martes" in the expected text.
    principal().load();
    EXPECT_EQ(principal().lblFecha->text(), QString::fromUtf8("martes, 31 de diciembre de 2030"));
    installClock(previous);
}

TEST_F(MainWindow, HoverColouring)
{
    // Reads label i's current foreground colour, so each step can compare colours after a move.
    auto colour = [&](int i) { return foreColor(principal().Label2[i]); };
    // At rest, label 0 is dark blue and the other shortcuts use the button text colour.
    EXPECT_EQ(colour(0), colors::kDarkBlue);
    EXPECT_EQ(colour(4), buttonTextColor());

    principal().Label2[0]->setEnabled(true);   // hover colouring does not depend on wiring
    principal().Label2[4]->setEnabled(true);
    // Hovering one label turns it red. Moving to another label reds that one too and leaves the
    // first red.
    moveOver(principal().Label2[4]);
    EXPECT_EQ(colour(4), colors::kRed);
    moveOver(principal().Label2[0]);
    EXPECT_EQ(colour(0), colors::kRed);
    EXPECT_EQ(colour(4), colors::kRed);   // stays red until the window's surface is crossed
    // Crossing the window's own client area resets all seven labels, including label 0, which does
    // not get its dark blue back.
    moveOver(principal().client());
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(colour(i), buttonTextColor()) << i;   // "Producido por" loses its dark blue too
}

TEST_F(MainWindow, MenuTreeInOrderWithTheFourHiddenItems)
{
    // The expected lines follow walk's format. Separators show only their object names, and four
    // items carry "(hidden)".
    const QStringList expected = {
        "&Archivos =mnuArchivos",
        "  Importar Clientes =mnuArchivosIC (hidden)",
        "  Localizar Base de Datos =mnuArchivosL (hidden)",
        "  Cambiar Carpeta Fotos =mnuArchivosCF",
        "  Corregir Precios =mnuArchivosCP (hidden)",
        "  Importar datos de Access =mnuArchivosDA",
        QString::fromUtf8("&Configuración =mnuConfig"),
        "  Escribanos =mnuConfigE (hidden)",
        "  Comisiones =mnuConfigC",
        "  Revendedores =mnuConfigRV",
        "C&lientes =mnuClientes",
        "  Alta Cliente =mnuClientesA",
        "  Busqueda Clientes =mnuClientesB",
        "  --- =mnuClientesGuion",
        "  Nuevo Negocio =mnuClientesNN",
        "  --- =mnuClientesGuion2",
        "  Refinanciacion de Deuda =mnuClientesRF",
        "R&eportes =mnuReportes",
        "  Cuotas Y Vales =mnuReportesCV",
        "    Cobranza =mnuReportesCCM",
        "    Por Cliente =mnuReportesCVC",
        "    VALES POR COBRAR entre 2 Fechas =mnuReportesCVF",
        "    CUOTAS POR COBRAR  entre 2 fechas =mnuReportesCVF2",
        "    VALES COBRADOS entre 2 Fechas =mnuReportesCVF3",
        "    CUOTAS COBRADAS  entre 2 fechas =mnuReportesCVF4",
        "    Por Valor =mnuReportesCVPV",
        "  Clientes =mnuReportesC",
        "    Activos =mnuReportesCA",
        "    Borrados =mnuReportesCB",
        "  Deudores =mnuReportesD",
        "    En Gral =mnuReportesDG",
        "    Saldo Vencido =mnuReportesDSV",
        "  Morosos =mnuReportesM",
        "  Negocios =mnuReportesN",
        "    En gral =mnuReportesNG",
        "    Entre 2 Fechas =mnuReportesN2F",
        "    Por Banco =mnuReportesNB",
        "    Venta 0 KM =mnuReportesN0KM",
        "    Comisiones =mnuReportesComisiones",
        "    Por Leasing =mnuReportesComisionesLeasing",
        "    Por Traslados =mnuReportesNT",
        "    Por Revendedores =mnuReportesNRV",
        "  Historial Vehiculo =mnuReportesHV",
        "  Escribania =mnuReportesE",
        "    Por Negocio =mnuReportesEN",
        "    Por Cliente =mnuReportesEC",
        "&Salir =mnuSalir",
    };
    EXPECT_EQ(tree(), expected);

    // Nothing shows the hidden items again: returning from the about box leaves them hidden.
    QTest::mouseClick(principal().Label2[0], Qt::LeftButton);
    for (const char* name : {"mnuArchivosIC", "mnuArchivosL", "mnuArchivosCP", "mnuConfigE"})
        EXPECT_FALSE(principal().menuItem(QString::fromLatin1(name))->isVisible()) << name;
}

TEST_F(MainWindow, ExitQuestionNoKeepsTheWindowYesEndsTheProgram)
{
    QAction* salir = principal().menuItem("mnuSalir");
    // The queued answer is used by the next message box, which here is the exit question.
    messages->answerNext(MsgAnswer::No);
    salir->trigger();
    ASSERT_EQ(messages->records().size(), 1u);
    const MessageRecord& box = messages->records()[0];
    EXPECT_EQ(box.text, "Desea salir del Programa");
    EXPECT_EQ(box.icon, MsgIcon::Question);
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.title, "Dravona");
    // After No, the end counter is untouched and the main window stays loaded. After Yes, the
    // counter goes to exactly 1.
    EXPECT_EQ(programEnded, 0);
    EXPECT_TRUE(principal().isLoaded());

    messages->answerNext(MsgAnswer::Yes);
    salir->trigger();
    EXPECT_EQ(programEnded, 1);
}

TEST_F(MainWindow, CloseBoxEndsWithoutTheQuestion)
{
    // Closing through the window frame ends the program directly, and no message box is recorded.
    principal().window()->close();
    EXPECT_EQ(programEnded, 1);
    EXPECT_TRUE(messages->records().empty());
}

// What each wired item or shortcut opens, and what the target holds when it is
// shown. An item not in this table must be disabled (its window is not built yet).
// An item with no window (window nullptr) runs its action at once: the table then
// names the first message box it shows, answered No.
struct Wired {
    // The object name of a menu action, or of a shortcut label written as "Label2(i)".
    const char* control;
    // The object name of the form expected to be shown modally, or nullptr for an item that acts
    // at once.
    const char* window;
    // Runs on the shown form while it is still modal, before the trigger returns.
    std::function<void(platform::Form&)> check;
    // Only read when window is nullptr: the text of the first message box the item shows.
    const char* question = nullptr;
};

// A function-local static builds the table once, so repeated calls return the same vector. The
// begin and end from separate calls therefore belong to one range.
const std::vector<Wired>& wiredItems()
{
    static const std::vector<Wired> table = {
        {"mnuArchivosDA", nullptr, {}, "Desea copiar los datos a la base de datos mysql"},
        {"Label2(0)", "frmAcercaDe",
         [](platform::Form& f) {
             EXPECT_EQ(f.caption(), QString::fromUtf8("Vantry Software - Soluciones informáticas"));
             // The about box must be parented to the main window.
             EXPECT_EQ(f.window()->parentWidget(), form<frmPrincipal>().window());
         }},
        {"Label2(3)", "frmBusPermutas", [](platform::Form&) {}},
        {"Label2(5)", "frmHistorialVehiculo", [](platform::Form&) {}},
        {"Label2(6)", "frmBusNegocios", [](platform::Form&) {}},
        {"mnuReportesNG", "frmListaNegocios", [](platform::Form&) {}},
        {"mnuReportesHV", "frmHistorialVehiculo", [](platform::Form&) {}},
        {"mnuReportesN2F", "frmListaNegocios2Fechas",
         [](platform::Form& f) { EXPECT_EQ(f.caption(), "Listado de Negocios entre 2 Fechas"); }},
        {"mnuReportesNB", "frmListaNegociosBanco",
         [](platform::Form& f) { EXPECT_EQ(f.caption(), "Listado de Negocios por Banco"); }},
        {"mnuReportesN0KM", "frmListado0KM",
         [](platform::Form& f) { EXPECT_EQ(f.caption(), "Listado de Ventas de 0 KM"); }},
        {"mnuReportesComisionesLeasing", "frmListadoNegociosLeasing",
         [](platform::Form& f) { EXPECT_EQ(f.caption(), "Listado de Negocios por Leasing"); }},
        {"mnuArchivosCF", "frmCambioRutaFotos",
         [](platform::Form& f) { EXPECT_EQ(f.caption(), QString::fromUtf8("Configuración de carpeta de Fotos")); }},
        {"mnuClientesNN", "frmNegociosCliente",
         [](platform::Form& f) {
             // A reference dynamic_cast throws if another form type was shown, which fails the
             // test instead of reading the wrong fields.
             auto& negocio = dynamic_cast<frmNegociosCliente&>(f);
             // A new deal opens in "Alta" mode with no deal id and an empty customer field.
             EXPECT_EQ(negocio.lugar, QStringLiteral("Alta"));
             EXPECT_EQ(negocio.idneg, QString());
             EXPECT_EQ(negocio.Text1->text(), QString());
         }},
        {"mnuClientesRF", "frmRefinanciacionCliente",
         [](platform::Form& f) {
             // Refinancing from the menu opens with place, deal and customer all empty.
             auto& r = dynamic_cast<frmRefinanciacionCliente&>(f);
             EXPECT_EQ(r.lugar, QString());
             EXPECT_EQ(r.idneg, QString());
             EXPECT_EQ(r.idcli, QString());
         }},
        {"mnuClientesA", "frmClientes",
         [](platform::Form& f) {
             auto& c = dynamic_cast<frmClientes&>(f);
             // The menu's client form opens for a new customer, never in edit mode.
             EXPECT_FALSE(c.editar);
             EXPECT_EQ(c.caption(), "Alta Cliente");
         }},
        {"mnuConfigC", "frmComisiones",
         [](platform::Form& f) { EXPECT_EQ(f.caption(), QString::fromUtf8("Configuración de Comisiones")); }},
        {"mnuConfigRV", "frmRevendedores",
         [](platform::Form& f) { EXPECT_EQ(f.caption(), "Revendedores oficiales"); }},
        {"Label2(1)", "frmDeudores", [](platform::Form&) {}},
        {"Label2(2)", "frmMorosos", [](platform::Form&) {}},
        {"mnuReportesDG", "frmDeudores",
         [](platform::Form& f) { EXPECT_EQ(f.caption(), "Listado de Deudores "); }},
        {"mnuReportesDSV", "frmDeudoresVencido",
         [](platform::Form& f) { EXPECT_EQ(f.caption(), "Listado de Deudores con Saldo Vencido"); }},
        {"mnuReportesM", "frmMorosos",
         [](platform::Form& f) { EXPECT_EQ(f.caption(), QString::fromUtf8("Listado de Morosos- entran a los 60 días")); }},
        {"mnuClientesB", "frmBusClientes", [](platform::Form&) {}},
        {"mnuReportesEC", "frmListadoClientesEscribania",
         [](platform::Form& f) { EXPECT_EQ(f.caption(), "Listado de Clientes por Escribania"); }},
        {"mnuReportesComisiones", "frmListadoComisiones",
         [](platform::Form& f) { EXPECT_EQ(f.caption(), "Listado de Comisiones"); }},
        {"mnuReportesNT", "frmListadoNegociosTraslado",
         [](platform::Form& f) { EXPECT_EQ(f.caption(), "Listado de traslados de los vehiculos"); }},
        {"mnuReportesNRV", "frmListadoNegociosRevendedores",
         [](platform::Form& f) { EXPECT_EQ(f.caption(), "Listado de Negocios por Revendedor"); }},
        {"mnuReportesEN", "frmBusNegEscr",
         [](platform::Form& f) { EXPECT_EQ(f.caption(), QString::fromUtf8("Busqueda de negocios por Escribanía")); }},
        {"Label2(4)", "frmBusClientes", [](platform::Form&) {}},
        {"mnuReportesCA", "frmListadoClientes",
         [](platform::Form& f) {
             auto& l = dynamic_cast<frmListadoClientes&>(f);
             // The same list form serves both reports. lugar chooses active or deleted customers,
             // and the action button reads the opposite operation.
             EXPECT_EQ(l.lugar, "ACTIVOS");
             EXPECT_EQ(l.Command1->text(), "Desactivar");
         }},
        {"mnuReportesCB", "frmListadoClientes",
         [](platform::Form& f) {
             auto& l = dynamic_cast<frmListadoClientes&>(f);
             EXPECT_EQ(l.lugar, "BORRADOS");
             EXPECT_EQ(l.Command1->text(), "Activar");
         }},
        {"mnuReportesCVC", "frmListadoDeudaCliente",
         [](platform::Form& f) { EXPECT_EQ(f.caption(), "Reporte por Cliente"); }},
        {"mnuReportesCVF", "frmListadoDeudasFechas",
         [](platform::Form& f) {
             auto& l = dynamic_cast<frmListadoDeudasFechas&>(f);
             // tipo decides the report. VALE gives captions and totals about vouchers, while CUOTA
             // in the next entry gives the same about instalments.
             EXPECT_EQ(l.tipo, "VALE");
             EXPECT_EQ(l.caption(), "Reporte de deuda VALES entre 2 fechas");
             EXPECT_EQ(l.Label5->text(), "Total Vales en U$S :");
             EXPECT_EQ(l.Label4->text(), "Total Vales en $ :");
         }},
        {"mnuReportesCVF2", "frmListadoDeudasFechas",
         [](platform::Form& f) {
             auto& l = dynamic_cast<frmListadoDeudasFechas&>(f);
             EXPECT_EQ(l.tipo, "CUOTA");
             EXPECT_EQ(l.caption(), "Reporte de deuda CUOTAS entre 2 fechas");
             EXPECT_EQ(l.Label5->text(), "Total Cuotas en U$S :");
             EXPECT_EQ(l.Label4->text(), "Total Cuotas en $ :");
         }},
        {"mnuReportesCVF3", "frmListadoCVCobrados",
         [](platform::Form& f) {
             auto& l = dynamic_cast<frmListadoCVCobrados&>(f);
             // Same pattern for collected items: the tipo string sets the caption and both total
             // labels.
             EXPECT_EQ(l.tipo, "VALE COBRADO");
             EXPECT_EQ(l.caption(), "Reporte de COBRO DE VALES entre 2 fechas");
             EXPECT_EQ(l.Label5->text(), "Total Vales en U$S :");
             EXPECT_EQ(l.Label4->text(), "Total Vales en $ :");
         }},
        {"mnuReportesCVF4", "frmListadoCVCobrados",
         [](platform::Form& f) {
             auto& l = dynamic_cast<frmListadoCVCobrados&>(f);
             EXPECT_EQ(l.tipo, "CUOTA COBRADA");
             EXPECT_EQ(l.caption(), "Reporte de COBRO DE CUOTAS entre 2 fechas");
             EXPECT_EQ(l.Label5->text(), "Total Cuotas en U$S :");
             EXPECT_EQ(l.Label4->text(), "Total Cuotas en $ :");
         }},
        {"mnuReportesCVPV", "frmListadoPorValor",
         [](platform::Form& f) { EXPECT_EQ(f.caption(), "Listado de Vales y Cuotas por Valor"); }},
        {"mnuReportesCCM", "frmListadoCobranzaMensual",
         [](platform::Form& f) { EXPECT_EQ(f.caption(), "Listado de Cobranza Mensual"); }},
    };
    return table;
}

TEST_F(MainWindow, EachWiredItemOpensItsWindowAndEveryOtherItemIsDisabled)
{
    QStringList items;
    for (const QString& line : tree()) {
        // Takes the text after " =" and then its first word, which drops a trailing " (hidden)".
        // For example, "  Importar Clientes =mnuArchivosIC (hidden)" gives "mnuArchivosIC".
        const QString name = line.section(" =", 1).section(' ', 0, 0);
        QAction* a = principal().menuItem(name);
        // Only visible leaf actions are kept. Submenu headers and separators are dropped, and
        // mnuSalir is left to its own tests.
        if (!a->menu() && !a->isSeparator() && a->isVisible() && name != "mnuSalir")
            items << name;
    }
    // The seven shortcut labels are checked the same way as menu items.
    for (int i = 0; i < 7; ++i)
        items << QStringLiteral("Label2(%1)").arg(i);

    for (const QString& name : items) {
        // A linear search that takes the first table entry naming this control.
        auto wired = std::find_if(wiredItems().begin(), wiredItems().end(),
                                  [&](const Wired& w) { return name == QLatin1String(w.control); });
        const bool isLabel = name.startsWith("Label2");
        QWidget* label = isLabel ? principal().window()->findChild<QWidget*>(name) : nullptr;
        const bool enabled = isLabel ? label->isEnabled() : principal().menuItem(name)->isEnabled();
        // A control with no table entry must be disabled.
        if (wired == wiredItems().end()) {
            EXPECT_FALSE(enabled) << name.toStdString() << " is enabled but not in the table";
            continue;
        }
        EXPECT_TRUE(enabled) << name.toStdString();
        if (!wired->window) {
            // Counting records before the trigger shows this item added exactly one box and that
            // its text is the table's question.
            const int boxes = int(messages->records().size());
            messages->answerNext(MsgAnswer::No);
            principal().menuItem(name)->trigger();
            ASSERT_EQ(int(messages->records().size()), boxes + 1) << name.toStdString();
            EXPECT_EQ(messages->records().back().text, QString::fromUtf8(wired->question));
            continue;
        }
        // The count taken before the trigger proves exactly one window was shown and that it was
        // the expected one.
        const int before = modal->shown().size();
        // The callback captures the loop's iterator by reference, so it must run during this
        // iteration's trigger.
        modal->then([&](platform::Form& f) { wired->check(f); });
        if (isLabel)
            QTest::mouseClick(label, Qt::LeftButton);
        else
            principal().menuItem(name)->trigger();
        ASSERT_EQ(modal->shown().size(), before + 1) << name.toStdString();
        EXPECT_EQ(modal->shown().last(), QLatin1String(wired->window)) << name.toStdString();
    }
}

TEST_F(MainWindow, AltaClienteOpensForANewCustomerAfterAnEdit)
{
    // The form instance changed here is the one the menu shows, so Alta must clear editar itself.
    form<frmClientes>().editar = true;   // left so by "Ver Datos" of the customer search
    bool visto = false;
    // visto records that the typed callback actually ran when frmClientes was shown.
    modal->then<frmClientes>([&](frmClientes& c) {
        visto = true;
        EXPECT_FALSE(c.editar);
    });
    principal().menuItem("mnuClientesA")->trigger();
    EXPECT_TRUE(visto);
}

TEST_F(MainWindow, AboutBoxOpensModallyAndSalirReturns)
{
    bool shown = false;
    modal->then<frmAcercaDe>([&](frmAcercaDe& about) {
        shown = true;
        // While the about box is shown, it is the active form.
        EXPECT_EQ(Form::activeForm(), &about);
        EXPECT_EQ(about.Label1[1]->text(), QString::fromUtf8("Instalación y mantenimiento de redes "));
        // Triggering the about box's own mnuSalir from inside the callback unloads it before the
        // modal call returns.
        about.window()->findChild<QAction*>("mnuSalir")->trigger();
        EXPECT_FALSE(about.isLoaded());
    });
    QTest::mouseClick(principal().Label2[0], Qt::LeftButton);
    EXPECT_TRUE(shown);
    // After the about box closes, the main window becomes the active form again.
    EXPECT_EQ(Form::activeForm(), &principal());
}

// On a screen smaller than the windows' design: every window the main window
// opens, and the windows their buttons open that are larger than such a screen
// (the debt window of the customer search), lies on the screen's available area
// with each of its buttons reachable; the deal window saves a deal.
class SmallScreen : public WindowDatabaseTest {
protected:
    void SetUp() override
    {
        WindowDatabaseTest::SetUp();
        // The screen size is set after the base setup and before the main window is shown.
        screen.emplace(QSize(1024, 768));
        // Customer 7 and deal N-7, dated today, give the customer search a row and the debt window
        // a customer.
        db->exec("INSERT INTO Clientes SET Ident = 7, Nombre = 'ANA PEREZ', Activo = 1");
        db->exec("INSERT INTO Negocios SET IdNegocio = 'N-7', IdCliente = 7, Fecha = ?, Marca = 'FIAT', Modelo = 'UNO'",
                 {QDate::currentDate()});
        form<frmPrincipal>().showMain();
    }
    void TearDown() override
    {
        // The small screen is released only after the base teardown has run.
        WindowDatabaseTest::TearDown();
        screen.reset();
    }

    // The window on the available area, and each button it shows reachable there.
    static void usable(platform::Form& f)
    {
        SCOPED_TRACE(f.window()->objectName().toStdString());
        // frameGeometry includes the window frame, so the whole outer rectangle must lie in the
        // available area.
        EXPECT_TRUE(availableArea(f.window()).contains(f.window()->frameGeometry()));
        for (QAbstractButton* b : f.client()->findChildren<QAbstractButton*>()) {
            // Buttons hidden by the window or any of its ancestors are skipped. Only ones shown in
            // the window must be reachable.
            if (!b->isVisibleTo(f.window()))
                continue;
            EXPECT_TRUE(reachable(b));
        }
    }

    // Optional so the screen can be built in SetUp and destroyed explicitly in TearDown.
    std::optional<ScreenSize> screen;
};

TEST_F(SmallScreen, EveryWindowLiesOnTheScreenWithEachButtonReachable)
{
    frmPrincipal& principal = form<frmPrincipal>();
    // The main window itself must fit, and every shortcut label must be reachable.
    EXPECT_TRUE(availableArea(principal.window()).contains(principal.window()->frameGeometry()));
    for (const auto& label : principal.Label2)
        EXPECT_TRUE(reachable(label)) << label->text().toStdString();

    // What is done in a window besides the check, by window.
    const std::map<QString, std::function<void(platform::Form&)>> then = {
        {"frmBusClientes",
         [&](platform::Form& f) {
             auto& busqueda = dynamic_cast<frmBusClientes&>(f);
             // Selects grid cell (1, 0). The debt window opened next must show customer 7, which
             // ties the selection to the seeded customer.
             busqueda.MSFlexGrid1->clickCell(1, 0);
             bool deuda = false;
             // Registered before the click, so it runs while the debt window is shown inside the
             // still-open search window.
             modal->then<frmDeudaCliente>([&](frmDeudaCliente& d) {
                 deuda = true;
                 EXPECT_EQ(d.Text1->text(), "7");
                 usable(d);
             });
             // ASSERT stops here if the button is unreachable, since clicking where it is shown
             // would not reach it.
             ASSERT_TRUE(reachable(busqueda.Command5));
             clickWhereShown(busqueda.Command5);
             EXPECT_TRUE(deuda);
         }},
        {"frmNegociosCliente",
         [&](platform::Form& f) {
             auto& negocio = dynamic_cast<frmNegociosCliente&>(f);
             // Fills a new deal N-8 for seeded customer 7. The database count at the end proves it
             // was saved exactly once.
             negocio.Text1->setText("7");
             negocio.Text2->setText("ANA PEREZ");
             negocio.Text3->setText("N-8");
             negocio.Text4->setText("CHEVROLET");
             negocio.Text5->setText("ONIX");
             negocio.Text7->setText("21500,50");
             const int banco = negocio.Combo7->findText("SANTANDER");
             negocio.Combo7->setCurrentIndex(banco);
             // setCurrentIndex does not emit activated, so the signal is emitted by hand to run
             // the same handlers a user's choice would.
             Q_EMIT negocio.Combo7->activated(banco);
             negocio.Text29->setText("1000");
             ASSERT_TRUE(reachable(negocio.Command2));
             clickWhereShown(negocio.Command2);
             // The last recorded message confirms the save.
             EXPECT_EQ(messages->texts().last(), QString::fromUtf8("El Negocio se ingresó con éxito"));
         }},
    };

    // A window reached by several controls is opened and checked only once, through its first
    // control in the table.
    QStringList opened;
    for (const Wired& item : wiredItems()) {
        if (!item.window || opened.contains(QLatin1String(item.window)))
            continue;
        opened << QLatin1String(item.window);
        // Every opened window gets the usability check, then any extra steps listed for its object
        // name.
        modal->then([&](platform::Form& f) {
            usable(f);
            if (auto more = then.find(f.window()->objectName()); more != then.end())
                more->second(f);
        });
        const int before = modal->shown().size();
        const QString control = QLatin1String(item.control);
        if (control.startsWith("Label2"))
            clickWhereShown(principal.window()->findChild<QWidget*>(control));
        else
            principal.menuItem(control)->trigger();
        // Nested windows, such as the debt window, add further entries. The entry at index before
        // is the first window this control opened, not the last.
        ASSERT_GT(modal->shown().size(), before);
        EXPECT_EQ(modal->shown().at(before), QLatin1String(item.window));
    }
    // Confirms that both windows with extra steps were actually opened, so their checks did run.
    EXPECT_TRUE(opened.contains("frmBusClientes"));
    EXPECT_TRUE(opened.contains("frmNegociosCliente"));
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Negocios WHERE IdNegocio = 'N-8'").toInt(), 1);
    // The debt window opened from the search shows up in the modal record.
    EXPECT_TRUE(modal->shown().contains("frmDeudaCliente"));
}

} // namespace
