#pragma once
// The main window: today's date, the menu bar and the seven shortcut labels.
// Every menu item and shortcut opens one task window modally over it, after
// setting on that window what it needs to know. Its members also reach what
// several windows share: the connection and its slots (ModConexion), the date
// picker's tag (frmCalendario) and the local file chosen for the run (data).

#include "data/ModConexion.h"
#include "data/Settings.h"
#include "listings/frmCalendario.h"
#include "platform/Form.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <array>

class frmPrincipal : public platform::Form {
public:
    // The connection of the action under way and the record-set slots
    // (ModConexion): the same objects every window and module uses.
    std::unique_ptr<odbc::Connection>& conn = conexion().conn;
    std::unique_ptr<odbc::RecordSet>& rs = conexion().rs;
    std::unique_ptr<odbc::RecordSet>& aux = conexion().aux;
    std::unique_ptr<odbc::RecordSet>& aux2 = conexion().aux2;
    std::unique_ptr<odbc::RecordSet>& aux3 = conexion().aux3;
    std::unique_ptr<odbc::RecordSet>& aux4 = conexion().aux4;
    std::unique_ptr<odbc::RecordSet>& aux5 = conexion().aux5;
    std::unique_ptr<odbc::RecordSet>& aux6 = conexion().aux6;
    // Tag of the listing that opened the date picker (frmCalendario's own).
    QString& calendarioEn = platform::form<frmCalendario>().calendarioEn;
    // Full path of the local file chosen in the locator (data::localFileChosen()).
    QString& baseDatos = data::localFileChosen();

    QPointer<QLabel> Image1;
    // Label2(0) "Producido por Vantry-Software", Label2(1) ... Label2(6): the shortcuts.
    std::array<QPointer<QLabel>, 7> Label2;
    QPointer<QLabel> lblFecha;

    // A menu item (or submenu, or separator) by its name ("mnuClientesA").
    QAction* menuItem(const QString& name) const;

    // The handler of a menu item or shortcut label, by its name; nullptr while
    // the window it opens does not exist yet (the item is then disabled).
    using Handler = void (*)(frmPrincipal&);
    static Handler handlerOf(const QString& name);

    // "&Salir": asks "Desea salir del Programa" and ends the program on Yes.
    void mnuSalir_Click();

protected:
    void build() override;
    void onLoad() override;
    bool onQueryClose() override;

private:
    friend class AtajosPrincipal;
    void run(const QString& name);
    void labelMouseMove(int index);
    void formMouseMove();
};
