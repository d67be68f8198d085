#pragma once
// The customer search: one row per deal joined with its customer, newest
// first, at most 999 deals. It opens with the deals of the last 365 days;
// "Todos" lists every deal; a search by one of eight criteria replaces the
// list. Its buttons act on the customer of the selected row; "Imprimir" prints
// the list.

#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Listing.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVariantList>

class frmBusClientes : public platform::Form {
public:
    // The most deals a fill shows (the newest ones).
    static constexpr int kLimite = 999;

    frmBusClientes();

    QPointer<QComboBox> cboBusClientes;   // the criterion
    QPointer<QLineEdit> txtBusClientes;   // the search text
    QPointer<QCheckBox> Check1;           // "Todos"
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QPushButton> Command1;       // "Desativar"
    QPointer<QPushButton> Command5;       // "Estado de Cuenta"
    QPointer<QPushButton> Command2;       // "Ver Datos"
    QPointer<QPushButton> Command4;       // "Ver Negocios"
    QPointer<QPushButton> Command6;       // "Pagos"
    QPointer<QPushButton> Command7;       // "Imprimir"
    QPointer<QAction> mnuSalir;

    platform::Listing& listado() { return listado_; }

    void Check1_Click();
    void txtBusClientes_Enter();
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command6_Click();
    void Command5_Click();   // "Estado de Cuenta"
    void Command7_Click();

protected:
    void build() override;
    void onLoad() override;
    void onActivate() override;

private:
    // Fills the grid from the join: condicion (empty for every deal) with its
    // values, in the order given.
    void llenar(const QString& condicion, const QVariantList& valores, const QString& orden);

    platform::Listing listado_;
};
