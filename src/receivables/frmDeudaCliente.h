#pragma once
// The customer's debt window: the unpaid instalments (MSFlexGrid1) and vouchers
// (MSFlexGrid2) of one customer side by side, each with its totals, a grand
// total, and the customer's payments (MSFlexGrid3), newest first, with their
// total. "Realizar Pago" pays the selected document in full or on account
// (frmMenuPago, frmPagoACuenta), "Eliminar" undoes the selected payment,
// "Imprimir" prints the payments, "Imprimir Estado de Cuenta" the account
// statement on the letterhead (ImprimirEstadoCuentaCliente).
//
// Opening: write the customer number into Text1 and the name into Text2 (and,
// from the customer search, the vehicle into Text7 and vehiculo), then show the
// window modally; AbrirDeudaCliente does exactly that. The window lists at
// every activation and after each action.
//
// Totals: pesos and dollars are never added together. Text3, Text4, Text5 and
// Text6 hold the dollar totals (instalments, vouchers, both, payments) under
// " U$S"; Text8, Text9, Text10 and Text11 beside them the peso totals under "$".
// A document or payment is in dollars when its currency is exactly "U$S".
//
// After every listing no grid row is selected, no document is the payment
// target and "Eliminar" is disabled, so each action needs a click on what it
// acts on. Each listed row keeps the key (Id) of its document or payment, and
// every listed row can be chosen, one without a date (an older database's) too.
// A listing that fails leaves the rows and totals of the one before. Neither
// printout prints until a refresh of this opening ran to its end (the lists'
// cargado).

#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Listing.h"
#include "platform/Odbc.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <functional>
#include <vector>

class frmDeudaCliente : public platform::Form {
public:
    frmDeudaCliente();

    // False: "Realizar Pago" pays in full; true: on account. Written by frmMenuPago.
    bool acuenta = false;
    // The vehicle text for the account statement; empty at each load.
    QString vehiculo;

    QPointer<QLineEdit> Text1;   // "Ident : " customer number
    QPointer<QLineEdit> Text2;   // "Nombre : " customer name as the opener wrote it
    QPointer<QLineEdit> Text7;   // "Vehículo : "
    QPointer<platform::FlexGrid> MSFlexGrid1;   // unpaid instalments: Fecha, Monto, Moneda
    QPointer<platform::FlexGrid> MSFlexGrid2;   // unpaid vouchers: Fecha, Monto, Moneda
    QPointer<platform::FlexGrid> MSFlexGrid3;   // payments: F. Pago, Cliente, Nombre, F. Doc., Monto, Moneda, Tipo
    QPointer<QLineEdit> Text3, Text8;     // instalments: dollars, pesos
    QPointer<QLineEdit> Text4, Text9;     // vouchers: dollars, pesos
    QPointer<QLineEdit> Text5, Text10;    // instalments and vouchers: dollars, pesos
    QPointer<QLineEdit> Text6, Text11;    // payments: dollars, pesos
    QPointer<QLabel> Label5, Label6, Label7, Label9;   // " U$S" beside the dollar totals
    QPointer<QPushButton> Command1;   // "Realizar Pago"
    QPointer<QPushButton> Command2;   // "Imprimir"
    QPointer<QPushButton> Command3;   // "Eliminar"
    QPointer<QPushButton> Command4;   // "Imprimir Estado de Cuenta"
    QPointer<QAction> mnuSalir;

    // The payment target: "cuota" (MSFlexGrid1), "vale" (MSFlexGrid2) or empty.
    const QString& tipoDoc() const { return tipoDoc_; }
    // The key of the document or payment listed in a row of grid 1, 2 or 3 (0 when none).
    qint64 idDeFila(int grilla, int fila) const;
    int refrescos() const { return refrescos_; }

    void MSFlexGrid1_Click();
    void MSFlexGrid2_Click();
    void Command1_Click();   // "Realizar Pago"
    void Command2_Click();   // "Imprimir"
    void Command3_Click();   // "Eliminar"
    void Command4_Click();   // "Imprimir Estado de Cuenta"

protected:
    void build() override;
    void onLoad() override;
    void onActivate() override;

private:
    // Lists everything again on one connection: three statements, whatever the
    // number of rows, all run before the grids and boxes are written.
    void refrescar();
    // Lists the payments again (after a payment was undone), newest payment day first.
    void listarPagos();
    // Writes the payments of a result (none for nullptr) from row 1 and their totals.
    void escribirPagos(odbc::RecordSet* rs);
    void olvidarSeleccion();

    platform::Listing cuotas_;
    platform::Listing vales_;
    platform::Listing pagos_;
    std::vector<qint64> ids_[3];   // per grid, per row
    QString tipoDoc_;
    bool enAccion_ = false;        // an action is under way: its child windows' closing does not list
    int refrescos_ = 0;
};

// Opens the debt window of a customer modally: what every opener writes.
void AbrirDeudaCliente(const QString& ident, const QString& nombre, const QString& vehiculo = {});
