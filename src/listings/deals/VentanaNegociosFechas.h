#pragma once
// What the deals between two dates (frmListaNegocios2Fechas) and the leasing
// deals (frmListadoNegociosLeasing) share: the same window with the frame
// "Entre dos fechas" ("Calendario", "Mostrar"), the grid of the deal row with
// the numbers of instalments and vouchers, count, sale-price total (dollars,
// pesos beside them) and "Imprimir". Every deal the window lists, newest
// first, at each activation (the boxes stay empty when there is none); those
// between the two dates on "Mostrar".
//
// A window gives its caption, picker tag, the deals it lists and whether
// "Imprimir" shows the printer set-up dialog (Diseno), its own controls
// (buildExtra) and its printers (imprimir).

#include "listings/deals/ListadoNegocios.h"
#include "platform/FlexGrid.h"
#include "platform/Form.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVariantList>

class VentanaNegociosFechas : public platform::Form {
public:
    // True: the date picker writes into txtFechaIni, else into txtFechaFin.
    bool caja1 = false;

    QPointer<QLineEdit> txtFechaIni;
    QPointer<QLineEdit> txtFechaFin;
    QPointer<QPushButton> cmdCalendario;
    QPointer<QPushButton> cmdMostrar;
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QLineEdit> Text1;           // count
    QPointer<QLineEdit> Text2;           // sale-price total in dollars
    CajaPesos pesos;                     // and in pesos, when there are any
    QPointer<QPushButton> Command1;      // "Imprimir"

    ListadoNegocios negocios;

    // The deals between the two dates, when both boxes hold dates.
    virtual void cmdMostrar_Click();
    void cmdCalendario_Click();
    // Prints the rows shown, named as the fill that listed them had it.
    void Command1_Click();

    // The statement of every fill: the deal row, the numbers of instalments
    // and vouchers, of the deals filtro selects under condicion (either may be
    // empty), newest first.
    static QString ConsultaNegocios(const QString& condicion, const QString& filtro = {});

protected:
    struct Diseno {
        QString caption;
        QString calendario;   // the date picker tag
        QString filtro;       // the deals the window lists ("" every deal)
        bool dialogo;         // "Imprimir" shows the printer set-up dialog
    };

    explicit VentanaNegociosFechas(Diseno diseno);

    void build() override;
    void onActivate() override;

    // The window's own controls, laid out between the date frame and the grid.
    virtual void buildExtra() {}
    // Prints the rows filas with the dates and the category of seleccion (the
    // fill's; undated when it kept to no range); the printer's result.
    virtual bool imprimir(const SeleccionListada& seleccion, int filas, int& pagina) = 0;

    enum class Llenado { Activacion, Usuario };
    // One fill of the deals under condicion; seleccion is what its printout
    // names. Returns whether it ran to its end.
    bool llenar(Llenado tipo, const QString& condicion, const QVariantList& valores,
                const SeleccionListada& seleccion = {});

private:
    Diseno diseno_;
};
