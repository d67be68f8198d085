#pragma once
// "Listado de Negocios por Leasing": the deals financed by leasing, newest
// first: all of them at each activation, those between two dates on
// "Mostrar"; the numbers of instalments and vouchers agreed beside them; count,
// sale-price total (dollars, pesos beside them) and "Imprimir".

#include "listings/deals/ListadoNegocios.h"
#include "platform/FlexGrid.h"
#include "platform/Form.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class frmListadoNegociosLeasing : public platform::Form {
public:
    frmListadoNegociosLeasing();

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

    void cmdCalendario_Click();
    void cmdMostrar_Click();
    void Command1_Click();

protected:
    void build() override;
    void onActivate() override;

private:
    void llenar(bool activacion, const QString& condicion, const QVariantList& valores);
};
