#pragma once
// The date picker: a month calendar that writes the day clicked into the start
// or end date box of the listing window that opened it, and closes.
//
// The opener sets the picker's calendarioEn (the main window's calendarioEn is
// the same text) to its tag and its own caja1 (True: the start box txtFechaIni,
// False: the end box txtFechaFin), then shows the picker modally
// (AbrirCalendario). Each of the six listing windows that use the picker
// registers once under its tag, for example in its constructor:
//
//   frmCalendario::registrar<frmListadoPorValor>("LPV");
//
// (the window type needs public members bool caja1 and
// QPointer<QLineEdit> txtFechaIni, txtFechaFin).

#include "platform/Form.h"
#include "platform/MonthCalendar.h"

#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

class frmCalendario : public platform::Form {
public:
    // The boxes of the window that opened the picker.
    struct Destino {
        bool caja1 = false;
        QPointer<QLineEdit> txtFechaIni;
        QPointer<QLineEdit> txtFechaFin;
    };
    // Finds the open window registered under a tag; no value when it is not open.
    using BuscarDestino = std::function<std::optional<Destino>()>;

    // The six tags: "LD2F", "LCV2F", "LN2F", "LN2FL", "LNT", "LPV".
    static const QStringList& etiquetas();

    // Registers window type F under its tag.
    template <class F>
    static void registrar(const QString& etiqueta)
    {
        registrarDestino(etiqueta, []() -> std::optional<Destino> {
            F* f = platform::openForm<F>();
            if (!f)
                return std::nullopt;
            return Destino{f->caja1, f->txtFechaIni, f->txtFechaFin};
        });
    }
    // Registers the finder of a tag; returns the one it replaces (empty if none).
    static BuscarDestino registrarDestino(const QString& etiqueta, BuscarDestino buscar);

    // The tag of the listing that opened the picker.
    QString calendarioEn;

    QPointer<platform::MonthCalendar> CalendarTelmor;

    // A click on a day: writes the date into the opener's chosen box and closes.
    void CalendarTelmor_Click();

protected:
    void build() override;
    void onLoad() override;
};

// "Calendario" of a listing window: calendarioEn = etiqueta, then the date
// picker, modally.
void AbrirCalendario(const QString& etiqueta);
