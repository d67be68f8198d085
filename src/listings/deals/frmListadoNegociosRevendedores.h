#pragma once
// "Listado de Negocios por Revendedor": the deals of the reseller picked, each
// with what its customer still owes in unpaid instalments and vouchers, in
// dollars (columns 7 to 9) and in pesos (column 10). The totals count each
// customer's debt once, however many of the reseller's deals are theirs.
// "Filtrar solo negocios con deuda" keeps the deals whose customer owes
// something; "Imprimir".

#include "listings/deals/ListadoNegocios.h"
#include "platform/FlexGrid.h"
#include "platform/Form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class frmListadoNegociosRevendedores : public platform::Form {
public:
    frmListadoNegociosRevendedores();

    QPointer<QComboBox> Combo15;         // "Revendedor :"
    QPointer<QCheckBox> Check1;          // "Filtrar solo negocios con deuda"
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QLineEdit> Text2;           // the dollar debt total
    CajaPesos pesos;                     // and the peso debt total, when there is any
    QPointer<QPushButton> Command1;      // "Imprimir"

    ListadoNegocios negocios;

    void Combo15_Click();
    void Check1_Click();
    void Command1_Click();

    // The statement of one listing (the reseller's number its one value): the
    // reseller's deals with their customers' unpaid instalments and vouchers
    // summed per currency.
    static QString Consulta();

protected:
    void build() override;
    void onActivate() override;

private:
    void llenarRevendedores();
    void llenar(bool soloConDeuda);
};
