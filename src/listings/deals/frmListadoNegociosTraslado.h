#pragma once
// "Listado de traslados de los vehiculos": between two dates, the deals whose
// transfer was done by "ANSELVO" or "RODAVEX", or every deal for any other
// agent text ("OTROS" included), with each deal's transfer agent. Count and
// "Imprimir".

#include "listings/deals/ListadoNegocios.h"
#include "platform/FlexGrid.h"
#include "platform/Form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class frmListadoNegociosTraslado : public platform::Form {
public:
    frmListadoNegociosTraslado();

    // True: the date picker writes into txtFechaIni, else into txtFechaFin.
    bool caja1 = false;

    QPointer<QComboBox> Combo13;         // "Origen :"
    QPointer<QLineEdit> txtFechaIni;
    QPointer<QLineEdit> txtFechaFin;
    QPointer<QPushButton> cmdCalendario;
    QPointer<QPushButton> cmdMostrar;
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QLineEdit> Text1;           // count
    QPointer<QPushButton> Command1;      // "Imprimir"

    ListadoNegocios negocios;

    void cmdMostrar_Click();
    void cmdCalendario_Click();
    void Command1_Click();

protected:
    void build() override;
};
