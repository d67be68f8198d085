/*
 * A modal month picker that writes the clicked day into the start or end date box of the listing
 * window that opened it, then closes. AbrirCalendario stores the opener's tag in calendarioEn
 * before showing the picker. On a click, the tag is checked against the six known tags and used to
 * look up a finder in a static registry. The finder returns the open window's caja1 flag and its
 * two boxes, and the flag picks the box that gets the date. registrarDestino fills that registry,
 * and a later registration under the same tag replaces the earlier finder.
 */
#include "listings/frmCalendario.h"

#include "platform/Appearance.h"
#include "platform/Clock.h"
#include "platform/Regional.h"

#include <map>

namespace {

std::map<QString, frmCalendario::BuscarDestino>& destinos()
{
    // A function-local static is built on its first call, so registrations made from any
    // constructor find the map already in place.
    static std::map<QString, frmCalendario::BuscarDestino> registry;
    return registry;
}

} // namespace

const QStringList& frmCalendario::etiquetas()
{
    static const QStringList tags = {"LD2F", "LCV2F", "LN2F", "LN2FL", "LNT", "LPV"};
    return tags;
}

frmCalendario::BuscarDestino frmCalendario::registrarDestino(const QString& etiqueta, BuscarDestino buscar)
{
    // operator[] inserts an empty finder for a new tag, so the value returned for a first
    // registration is an empty function.
    BuscarDestino previous = std::move(destinos()[etiqueta]);
    destinos()[etiqueta] = std::move(buscar);
    return previous;
}

void frmCalendario::build()
{
    // The calendar at 120, 120 measuring 4455 x 3015, with the same margin around it.
    setClientSize(4455 + 240, 3015 + 240);
    setBorder(platform::Border::FixedSingle);
    setBackColor(platform::vbColor(0x00E0E0E0));
    window()->setWindowTitle(QStringLiteral("Calendario"));
    CalendarTelmor = platform::control<platform::MonthCalendar>(client(), QStringLiteral("CalendarTelmor"),
                                                                120, 120, 4455, 3015);
    QObject::connect(CalendarTelmor, &QCalendarWidget::clicked, window(),
                     [this](QDate) { CalendarTelmor_Click(); });
}

void frmCalendario::onLoad()
{
    // Runs on each load, so every opening starts on the program's today (platform::Clock) rather
    // than on the day picked last time.
    CalendarTelmor->setValue(platform::currentDate());
}

void frmCalendario::CalendarTelmor_Click()
{
    const QString etiqueta = calendarioEn;
    // Exact, case-sensitive comparison with the six tags.
    if (etiquetas().contains(etiqueta, Qt::CaseSensitive)) {
        auto it = destinos().find(etiqueta);
        // A tag that has no finder, or whose finder was reset to an empty function, writes
        // nothing.
        if (it != destinos().end() && it->second) {
            if (std::optional<Destino> destino = it->second()) {
                // The flag is taken from the snapshot built at click time, so it is the opener's
                // caja1 value at that moment.
                QLineEdit* caja = destino->caja1 ? destino->txtFechaIni.data() : destino->txtFechaFin.data();
                if (caja)
                    caja->setText(platform::Regional::instance().shortDate(CalendarTelmor->value()));
            }
        }
    }
    // The picker closes after every click, whether or not a date was written.
    unload();
}

void AbrirCalendario(const QString& etiqueta)
{
    frmCalendario& calendario = platform::form<frmCalendario>();
    // The tag is set before showModal because the click handler reads it while the modal picker is
    // open.
    calendario.calendarioEn = etiqueta;
    calendario.showModal();
}
