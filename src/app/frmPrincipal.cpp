/*
 * Builds the main window: a menu bar from the kMenu table, seven shortcut labels, the logo, and a
 * label with the date. Every menu item and label is known by its object name, and run() looks that
 * name up in the handlers() map and calls what it finds. A name with no entry leaves its item or
 * label disabled. One AtajosPrincipal filter, installed on the client area and on each label,
 * colours labels on hover, runs a label on a left click, and repaints the background on resize.
 * onLoad must follow build, since it finds the menu items by the names build gave them.
 */
#include "app/frmPrincipal.h"

#include "app/Artwork.h"
#include "app/frmAcercaDe.h"
#include "customers/frmBusClientes.h"
#include "customers/frmClientes.h"
#include "app/frmComisiones.h"
#include "app/frmRevendedores.h"
#include "customers/frmListadoClientes.h"
#include "deals/frmBusNegocios.h"
#include "deals/frmBusPermutas.h"
#include "deals/frmCambioRutaFotos.h"
#include "deals/frmHistorialVehiculo.h"
#include "deals/frmListaNegocios.h"
#include "deals/frmNegociosCliente.h"
#include "listings/deals/frmBusNegEscr.h"
#include "listings/deals/frmListadoClientesEscribania.h"

#include "listings/deals/frmListaNegocios2Fechas.h"
#include "listings/deals/frmListaNegociosBanco.h"
#include "listings/deals/frmListado0KM.h"
#include "listings/deals/frmListadoNegociosLeasing.h"

#include "listings/debts/frmDeudores.h"
#include "listings/debts/frmDeudoresVencido.h"
#include "listings/debts/frmMorosos.h"

#include "receivables/frmRefinanciacionCliente.h"
#include "listings/deals/frmListadoComisiones.h"
#include "listings/deals/frmListadoNegociosRevendedores.h"
#include "listings/deals/frmListadoNegociosTraslado.h"
#include "listings/debts/frmListadoCVCobrados.h"
#include "listings/debts/frmListadoCobranzaMensual.h"
#include "listings/debts/frmListadoDeudaCliente.h"
#include "listings/debts/frmListadoDeudasFechas.h"
#include "listings/debts/frmListadoPorValor.h"
#include "platform/Appearance.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"
#include "platform/Regional.h"
#include "tools/ModImportacion.h"
#include "tools/frmCorregirPrecios.h"
#include "tools/frmImportacionClientes.h"
#include "tools/frmLocalizador.h"

#include <QDate>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <algorithm>
#include <map>

using platform::form;

namespace {

// Opens window F modally with nothing set on it first.
template <class F>
void abrir(frmPrincipal&)
{
    // Takes frmPrincipal& only so that its instantiation fits the Handler type stored in
    // handlers().
    form<F>().showModal();
}

// The customer listing in one of its two modes.
void abrirListadoClientes(const QString& lugar, const QString& boton)
{
    frmListadoClientes& f = form<frmListadoClientes>();
    // lugar is set before load(), and the button's caption after it, so load sees the mode and
    // cannot overwrite the caption.
    f.lugar = lugar;
    f.load();
    f.Command1->setText(boton);
    f.showModal();
}

// A two-date dues or collections listing F: tipo, caption and the two total labels.
template <class F>
void abrirCuotasValesFechas(const QString& tipo, const QString& caption, const QString& label5,
                            const QString& label4)
{
    // F must have tipo, setCaption, Label5 and Label4; the callers put the U$S total caption in
    // Label5 and the $ one in Label4.
    F& f = form<F>();
    f.tipo = tipo;
    f.setCaption(caption);
    f.Label5->setText(label5);
    f.Label4->setText(label4);
    f.showModal();
}

// The menu tree, in the order of the menus. A caption "-" is a separator line.
struct ItemMenu {
    const char* nombre;
    const char* padre;     // "" for the menu bar
    const char* texto;
    bool oculto;
};

// Each parent must come before its children: build looks parents up with menus.at, which throws
// std::out_of_range when the parent menu has not been made yet. A row that another row names as
// its parent becomes a submenu.
const ItemMenu kMenu[] = {
    {"mnuArchivos", "", "&Archivos", false},
    {"mnuArchivosIC", "mnuArchivos", "Importar Clientes", true},
    {"mnuArchivosL", "mnuArchivos", "Localizar Base de Datos", true},
    {"mnuArchivosCF", "mnuArchivos", "Cambiar Carpeta Fotos", false},
    {"mnuArchivosCP", "mnuArchivos", "Corregir Precios", true},
    {"mnuArchivosDA", "mnuArchivos", "Importar datos de Access", false},
    {"mnuConfig", "", "&Configuración", false},
    {"mnuConfigE", "mnuConfig", "Escribanos", true},
    {"mnuConfigC", "mnuConfig", "Comisiones", false},
    {"mnuConfigRV", "mnuConfig", "Revendedores", false},
    {"mnuClientes", "", "C&lientes", false},
    {"mnuClientesA", "mnuClientes", "Alta Cliente", false},
    {"mnuClientesB", "mnuClientes", "Busqueda Clientes", false},
    {"mnuClientesGuion", "mnuClientes", "-", false},
    {"mnuClientesNN", "mnuClientes", "Nuevo Negocio", false},
    {"mnuClientesGuion2", "mnuClientes", "-", false},
    {"mnuClientesRF", "mnuClientes", "Refinanciacion de Deuda", false},
    {"mnuReportes", "", "R&eportes", false},
    {"mnuReportesCV", "mnuReportes", "Cuotas Y Vales", false},
    {"mnuReportesCCM", "mnuReportesCV", "Cobranza", false},
    {"mnuReportesCVC", "mnuReportesCV", "Por Cliente", false},
    {"mnuReportesCVF", "mnuReportesCV", "VALES POR COBRAR entre 2 Fechas", false},
    {"mnuReportesCVF2", "mnuReportesCV", "CUOTAS POR COBRAR  entre 2 fechas", false},
    {"mnuReportesCVF3", "mnuReportesCV", "VALES COBRADOS entre 2 Fechas", false},
    {"mnuReportesCVF4", "mnuReportesCV", "CUOTAS COBRADAS  entre 2 fechas", false},
    {"mnuReportesCVPV", "mnuReportesCV", "Por Valor", false},
    {"mnuReportesC", "mnuReportes", "Clientes", false},
    {"mnuReportesCA", "mnuReportesC", "Activos", false},
    {"mnuReportesCB", "mnuReportesC", "Borrados", false},
    {"mnuReportesD", "mnuReportes", "Deudores", false},
    {"mnuReportesDG", "mnuReportesD", "En Gral", false},
    {"mnuReportesDSV", "mnuReportesD", "Saldo Vencido", false},
    {"mnuReportesM", "mnuReportes", "Morosos", false},
    {"mnuReportesN", "mnuReportes", "Negocios", false},
    {"mnuReportesNG", "mnuReportesN", "En gral", false},
    {"mnuReportesN2F", "mnuReportesN", "Entre 2 Fechas", false},
    {"mnuReportesNB", "mnuReportesN", "Por Banco", false},
    {"mnuReportesN0KM", "mnuReportesN", "Venta 0 KM", false},
    {"mnuReportesComisiones", "mnuReportesN", "Comisiones", false},
    {"mnuReportesComisionesLeasing", "mnuReportesN", "Por Leasing", false},
    {"mnuReportesNT", "mnuReportesN", "Por Traslados", false},
    {"mnuReportesNRV", "mnuReportesN", "Por Revendedores", false},
    {"mnuReportesHV", "mnuReportes", "Historial Vehiculo", false},
    {"mnuReportesE", "mnuReportes", "Escribania", false},
    {"mnuReportesEN", "mnuReportesE", "Por Negocio", false},
    {"mnuReportesEC", "mnuReportesE", "Por Cliente", false},
    {"mnuSalir", "", "&Salir", false},
};

// What each menu item and shortcut label does. nullptr: the window it opens is
// not built yet, so the item is shown disabled. A handler writes the target's
// variables first, then loads it, then writes its controls, then shows it.
const std::map<QString, frmPrincipal::Handler>& handlers()
{
    // Built once, on the first call. The keys must equal the kMenu names and nombreAtajo's
    // strings. mnuConfigE has no entry, so it stays disabled, and items in the table still run
    // through run() even when onLoad hides them.
    static const std::map<QString, frmPrincipal::Handler> table = {
        {"Label2(0)", &abrir<frmAcercaDe>},

        {"Label2(1)", &abrir<frmDeudores>},

        {"Label2(2)", &abrir<frmMorosos>},

        {"Label2(3)", &abrir<frmBusPermutas>},

        {"Label2(4)", &abrir<frmBusClientes>},

        {"Label2(5)", &abrir<frmHistorialVehiculo>},

        {"Label2(6)", &abrir<frmBusNegocios>},

        {"mnuArchivosIC", &abrir<frmImportacionClientes>},   // hidden

        {"mnuArchivosL", &abrir<frmLocalizador>},   // hidden

        {"mnuArchivosCF", &abrir<frmCambioRutaFotos>},

        {"mnuArchivosCP", &abrir<frmCorregirPrecios>},   // hidden

        {"mnuArchivosDA", [](frmPrincipal&) { ImportarDatosDeAccess(); }},   // no window of its own

        {"mnuConfigC", &abrir<frmComisiones>},

        {"mnuConfigRV", &abrir<frmRevendedores>},

        {"mnuClientesA",
         [](frmPrincipal&) {
             frmClientes& f = form<frmClientes>();
             f.editar = false;
             f.setCaption(QStringLiteral("Alta Cliente"));
             f.showModal();
         }},

        {"mnuClientesB", &abrir<frmBusClientes>},

        {"mnuClientesNN",
         [](frmPrincipal&) {
             frmNegociosCliente& negocio = form<frmNegociosCliente>();
             negocio.lugar = QStringLiteral("Alta");
             negocio.idneg.clear();
             negocio.showModal();
         }},

        {"mnuClientesRF", [](frmPrincipal&) { NuevaRefinanciacion(); }},

        {"mnuReportesCCM", &abrir<frmListadoCobranzaMensual>},

        {"mnuReportesCVC", &abrir<frmListadoDeudaCliente>},

        {"mnuReportesCVF",
         [](frmPrincipal&) {
             abrirCuotasValesFechas<frmListadoDeudasFechas>(
                 QStringLiteral("VALE"), QStringLiteral("Reporte de deuda VALES entre 2 fechas"),
                 QStringLiteral("Total Vales en U$S :"), QStringLiteral("Total Vales en $ :"));
         }},

        {"mnuReportesCVF2",
         [](frmPrincipal&) {
             abrirCuotasValesFechas<frmListadoDeudasFechas>(
                 QStringLiteral("CUOTA"), QStringLiteral("Reporte de deuda CUOTAS entre 2 fechas"),
                 QStringLiteral("Total Cuotas en U$S :"), QStringLiteral("Total Cuotas en $ :"));
         }},

        {"mnuReportesCVF3",
         [](frmPrincipal&) {
             abrirCuotasValesFechas<frmListadoCVCobrados>(
                 QStringLiteral("VALE COBRADO"), QStringLiteral("Reporte de COBRO DE VALES entre 2 fechas"),
                 QStringLiteral("Total Vales en U$S :"), QStringLiteral("Total Vales en $ :"));
         }},

        {"mnuReportesCVF4",
         [](frmPrincipal&) {
             abrirCuotasValesFechas<frmListadoCVCobrados>(
                 QStringLiteral("CUOTA COBRADA"), QStringLiteral("Reporte de COBRO DE CUOTAS entre 2 fechas"),
                 QStringLiteral("Total Cuotas en U$S :"), QStringLiteral("Total Cuotas en $ :"));
         }},

        {"mnuReportesCVPV", &abrir<frmListadoPorValor>},

        {"mnuReportesCA",
         [](frmPrincipal&) { abrirListadoClientes(QStringLiteral("ACTIVOS"), QStringLiteral("Desactivar")); }},

        {"mnuReportesCB",
         [](frmPrincipal&) { abrirListadoClientes(QStringLiteral("BORRADOS"), QStringLiteral("Activar")); }},

        {"mnuReportesDG", &abrir<frmDeudores>},

        {"mnuReportesDSV", &abrir<frmDeudoresVencido>},

        {"mnuReportesM", &abrir<frmMorosos>},

        {"mnuReportesNG", &abrir<frmListaNegocios>},

        {"mnuReportesN2F", &abrir<frmListaNegocios2Fechas>},

        {"mnuReportesNB", &abrir<frmListaNegociosBanco>},

        {"mnuReportesN0KM", &abrir<frmListado0KM>},

        {"mnuReportesComisiones", &abrir<frmListadoComisiones>},

        {"mnuReportesComisionesLeasing", &abrir<frmListadoNegociosLeasing>},

        {"mnuReportesNT", &abrir<frmListadoNegociosTraslado>},

        {"mnuReportesNRV", &abrir<frmListadoNegociosRevendedores>},

        {"mnuReportesHV", &abrir<frmHistorialVehiculo>},

        {"mnuReportesEN", &abrir<frmBusNegEscr>},

        {"mnuReportesEC", &abrir<frmListadoClientesEscribania>},

        {"mnuSalir", [](frmPrincipal& f) { f.mnuSalir_Click(); }},
    };
    return table;
}

// A shortcut label's caption and geometry, in the units control takes.
struct Atajo {
    const char* texto;
    int left, top, width, height;
};

// Label2(0) ... Label2(6).
const Atajo kAtajos[7] = {
    {"Producido por Vantry-Software", 360, 10560, 3135, 255},
    {"Deudores", 8640, 10200, 1335, 375},
    {"Morosos", 10560, 10200, 1335, 375},
    {"Busqueda Permutas", 10560, 1200, 2535, 375},
    {"Busqueda de Clientes", 6840, 480, 2655, 375},
    {"Historial Vehículo", 6840, 1200, 2295, 375},
    {"Busqueda por Mat./Padrón", 10560, 480, 3375, 375},
};

QString nombreAtajo(int index)
{
    // E.g. 3 gives "Label2(3)": both the label's object name and its key in handlers().
    return QStringLiteral("Label2(%1)").arg(index);
}

} // namespace

// Mouse moves over the window's surface and the shortcut labels, clicks on the labels,
// and the background picture that follows the client area's size.
class AtajosPrincipal : public QObject {
public:
    AtajosPrincipal(frmPrincipal& form, QObject* parent)
        : QObject(parent), form_(form)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Events on the client area return false, so the client still handles them after the
        // filter.
        if (watched == form_.client()) {
            if (event->type() == QEvent::MouseMove)
                form_.formMouseMove();
            else if (event->type() == QEvent::Resize)
                pintarFondo();
            return false;
        }
        // A label is found by comparing pointers; a label that has been destroyed leaves a null
        // QPointer, which never matches.
        for (int i = 0; i < 7; ++i) {
            if (watched != form_.Label2[i])
                continue;
            if (event->type() == QEvent::MouseMove) {
                form_.labelMouseMove(i);
                // Stopping the move here keeps it from reaching the client area, whose branch
                // would reset every label's colour.
                return true;   // not the window's surface
            }
            if (event->type() == QEvent::MouseButtonRelease) {
                auto* mouse = static_cast<QMouseEvent*>(event);
                // Runs only when the button is released inside the label, so dragging off it
                // before releasing cancels the click.
                if (mouse->button() == Qt::LeftButton
                    && form_.Label2[i]->rect().contains(mouse->position().toPoint()))
                    form_.run(nombreAtajo(i));
                return true;
            }
        }
        return false;
    }

private:
    // Draws a new background at the client area's current size and sets it as the palette's Window
    // brush, once per resize.
    void pintarFondo()
    {
        QWidget* client = form_.client();
        QPalette palette = client->palette();
        palette.setBrush(QPalette::Window, QBrush(artwork::fondoPrincipal(client->size())));
        client->setPalette(palette);
    }

    frmPrincipal& form_;
};

frmPrincipal::Handler frmPrincipal::handlerOf(const QString& name)
{
    auto it = handlers().find(name);
    return it == handlers().end() ? nullptr : it->second;
}

QAction* frmPrincipal::menuItem(const QString& name) const
{
    // Finds the action by the object name build gave it; nullptr when there is no window yet or no
    // such action.
    return window() ? window()->findChild<QAction*>(name) : nullptr;
}

void frmPrincipal::build()
{
    setClientSize(15345, 11490);
    setBorder(platform::Border::Sizable);
    setBaseFont(platform::designFont(QStringLiteral("Calibri"), 9.75));
    setBackColor(platform::colors::kWhite);
    window()->setWindowTitle(QStringLiteral("Bienvenidos a Quorvel Dravones"));

    // Menus, in the order of the table.
    QMenuBar* bar = addMenuBar();
    std::map<QString, QMenu*> menus;
    for (const ItemMenu& item : kMenu) {
        const QString nombre = QString::fromLatin1(item.nombre);
        const QString texto = QString::fromUtf8(item.texto);
        const QString padre = QString::fromLatin1(item.padre);
        // E.g. mnuReportesCV is named as parent by its dated listings, so it becomes a submenu
        // under mnuReportes.
        const bool tieneHijos = std::any_of(std::begin(kMenu), std::end(kMenu),
                                            [&](const ItemMenu& m) { return QLatin1String(m.padre) == nombre; });
        QAction* action = nullptr;
        if (tieneHijos) {
            // Top-level menus go on the bar; nested ones under their parent, which must already be
            // in menus.
            QMenu* menu = padre.isEmpty() ? bar->addMenu(texto) : menus.at(padre)->addMenu(texto);
            menu->setObjectName(nombre);
            menus[nombre] = menu;
            action = menu->menuAction();
        } else if (texto == QLatin1String("-")) {
            action = menus.at(padre)->addSeparator();
        } else {
            action = padre.isEmpty() ? bar->addAction(texto) : menus.at(padre)->addAction(texto);
            const Handler handler = handlerOf(nombre);
            // An item with no handler stays visible but disabled.
            action->setEnabled(handler != nullptr);
            // Captures the name, not the handler, so the lookup happens when the item is
            // triggered.
            QObject::connect(action, &QAction::triggered, window(), [this, nombre] { run(nombre); });
        }
        // For a submenu this names its menuAction, so menuItem's search for a QAction finds it
        // rather than the QMenu.
        action->setObjectName(nombre);
    }

    Image1 = platform::control<QLabel>(client(), QStringLiteral("Image1"), 0, 0, 1965, 1995);
    Image1->setScaledContents(true);
    Image1->setPixmap(artwork::logoPrincipal(Image1->size()));

    const QCursor puntero = artwork::punteroAtajos();
    // One filter serves every label and the client area; parented to the window, so it is deleted
    // with it.
    auto* atajos = new AtajosPrincipal(*this, window());
    for (int i = 0; i < 7; ++i) {
        const Atajo& a = kAtajos[i];
        QLabel* label = platform::control<QLabel>(client(), nombreAtajo(i), a.left, a.top, a.width, a.height);
        label->setText(QString::fromUtf8(a.texto));
        // Label2(0) is the credit line: smaller, dark blue, with a tooltip and no white
        // background.
        if (i == 0) {
            label->setFont(platform::designFont(QStringLiteral("Times New Roman"), 12,
                                                platform::Bold | platform::Italic));
            platform::setForeColor(label, platform::colors::kDarkBlue);
            label->setToolTip(QStringLiteral("Contactános"));
        } else {
            label->setFont(platform::designFont(QStringLiteral("Times New Roman"), 14.25,
                                                platform::Bold | platform::Italic));
            platform::setBackColor(label, platform::colors::kWhite);
            // The same colour formMouseMove restores, so a hovered label's red goes back to it.
            platform::setForeColor(label, platform::buttonTextColor());
        }
        label->setCursor(puntero);
        // Without mouse tracking, moves arrive only while a button is held, and the hover colour
        // would not follow the pointer.
        label->setMouseTracking(true);
        label->setEnabled(handlerOf(nombreAtajo(i)) != nullptr);
        label->installEventFilter(atajos);
        Label2[i] = label;
    }

    lblFecha = platform::control<QLabel>(client(), QStringLiteral("lblFecha"), 11040, 11040, 4095, 255);
    lblFecha->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblFecha->setFont(platform::designFont(QStringLiteral("Times New Roman"), 11.25,
                                           platform::Bold | platform::Italic));

    // Moves over the bare surface reach the filter, which resets the labels once the pointer
    // leaves them.
    client()->setMouseTracking(true);
    client()->installEventFilter(atajos);
}

void frmPrincipal::onLoad()
{
    lblFecha->setText(platform::Regional::instance().longDate(platform::currentDate()));
    for (const ItemMenu& item : kMenu)
        if (item.oculto)
            menuItem(QString::fromLatin1(item.nombre))->setVisible(false);
}

bool frmPrincipal::onQueryClose()
{
    // The close box ends the program without the question.
    platform::endProgram();
    // endProgram runs first, then the close is accepted.
    return true;
}

void frmPrincipal::run(const QString& name)
{
    // An unknown name, or one mapped to nullptr, does nothing.
    if (Handler handler = handlerOf(name))
        handler(*this);
}

void frmPrincipal::mnuSalir_Click()
{
    // Only the menu asks; the close box ends the program straight away.
    if (platform::msgAsk(QStringLiteral("Desea salir del Programa")))
        platform::endProgram();
}

void frmPrincipal::formMouseMove()
{
    // Every label back to the button text colour, skipping any that has been destroyed.
    for (const auto& label : Label2)
        if (label)
            platform::setForeColor(label, platform::buttonTextColor());
}

void frmPrincipal::labelMouseMove(int index)
{
    // Stays red until a move over the bare surface resets it.
    platform::setForeColor(Label2[index], platform::colors::kRed);
}
