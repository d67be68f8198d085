#pragma once
// "Reporte por Cliente": one customer's unpaid instalments and unpaid vouchers
// in two grids, oldest due date first, with their dollar totals and beside
// each the peso total, the balance in each currency, and the printed account
// statement, which names the customer listed (not the boxes as they stand).
// "Buscar" picks the customer from the customer pick list; every activation
// lists the customer in the boxes when number and name are both there.

#include "listings/debts/FilasDeudas.h"
#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Listing.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class frmListadoDeudaCliente : public platform::Form {
public:
    frmListadoDeudaCliente();

    QPointer<QLineEdit> Text1;             // customer number
    QPointer<QLineEdit> Text2;             // name
    QPointer<QLineEdit> Text6;             // phone
    QPointer<QPushButton> Command2;        // "Buscar"
    QPointer<platform::FlexGrid> MSFlexGrid1;   // instalments
    QPointer<platform::FlexGrid> MSFlexGrid2;   // vouchers
    // Dollar totals of instalments, vouchers and both, each with its label,
    // and beside each the peso total with its label.
    QPointer<QLineEdit> Text3;
    QPointer<QLabel> Label5;
    QPointer<QLineEdit> Text4;
    QPointer<QLabel> Label6;
    QPointer<QLineEdit> Text5;
    QPointer<QLabel> Label7;
    QPointer<QLineEdit> txtCuotasPesos;
    QPointer<QLabel> lblCuotasPesos;
    QPointer<QLineEdit> txtValesPesos;
    QPointer<QLabel> lblValesPesos;
    QPointer<QLineEdit> txtSaldoPesos;
    QPointer<QLabel> lblSaldoPesos;
    QPointer<QPushButton> Command1;        // "Imprimir"
    QPointer<QAction> mnuSalir;

    // fila of each: the next row to fill, handed to the printer.
    platform::Listing cuotas;
    platform::Listing vales;

    void Llenar();
    void Command2_Click();
    void Command1_Click();

protected:
    void build() override;
    void onLoad() override;
    void onActivate() override;

private:
    // What the printout names: the customer's number, name and phone.
    struct Seleccion {
        QString cliente, nombre, telefono;
    };
    Listada<Seleccion> listada_;
    bool hayPesos_ = false;   // the last listing has a peso document
};
