#pragma once
// The refinancing window: a customer's debt restructured into a new plan (the
// debt, a down payment, the balance, instalments and vouchers with their values
// and currencies, bank, notary office and date), stored as one row of Negocios
// numbered from the refinancing counter. New ("Alta", any lugar but "Edicion")
// or opened for editing ("Edicion": the refinancing idneg of customer idcli).
// The instalments and vouchers themselves are entered in their own windows.

#include "data/FilasLeidas.h"
#include "deals/ModClientesNegocios.h"
#include "platform/Form.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>

class frmRefinanciacionCliente : public platform::Form {
public:
    // Set by every opener before the window is shown; they keep their values
    // after it closes, so the menu item clears them for a new refinancing.
    QString lugar;
    QString idneg;
    QString idcli;

    QPointer<QLineEdit> Text17;   // "Fecha del Negocio : "
    QPointer<QLineEdit> Text3;    // "Número de Refinanciacion : "
    // Frame1 "Cliente".
    QPointer<QLineEdit> Text1;    // "Ident : "
    QPointer<QLineEdit> Text2;    // "Nombre : "
    QPointer<QPushButton> Command1;   // "Buscar"
    // Frame3 "Forma de Pago".
    QPointer<QLineEdit> Text9;    // "Deuda : "
    QPointer<QComboBox> Combo2;
    QPointer<QLineEdit> Text10;   // "Entrega Contado : "
    QPointer<QComboBox> Combo3;
    QPointer<QLineEdit> Text11;   // "Saldo : "
    QPointer<QComboBox> Combo4;
    QPointer<QLineEdit> Text12;   // "Cuotas : "
    QPointer<QLineEdit> Text13;   // "Valor Cuota : "
    QPointer<QComboBox> Combo5;
    QPointer<QLineEdit> Text14;   // "Vales : "
    QPointer<QLineEdit> Text15;   // "Valor Vale : "
    QPointer<QComboBox> Combo6;
    QPointer<QComboBox> Combo7;   // "Banco : "
    QPointer<QComboBox> Combo8;   // "Escribanía : "
    QPointer<QPushButton> Command3;   // "Vales"
    QPointer<QPushButton> Command4;   // "Cuotas"
    QPointer<QPushButton> Command2;   // "Guardar"
    QPointer<QAction> mnuSalir;

    // The row id of the refinancing loaded in "Edicion" (0 when none was found).
    int idNegCargado() const { return idNegCargado_; }

    // Handlers, public so that tests drive them as the user would.
    void Command1_Click();   // "Buscar"
    void Command2_Click();   // "Guardar"
    void Command3_Click();   // "Vales"
    void Command4_Click();   // "Cuotas"
    void Text10_Enter();     // Enter in the down payment: the balance

protected:
    void build() override;
    void onLoad() override;
    void onActivate() override;

private:
    void cargarRefinanciacion();
    bool guardar();

    // What the boxes hold, as the values of a refinancing row.
    DatosNegocio datosDeCajas() const;

    int idNegCargado_ = 0;
    FilasLeidas filaLeida_;   // the row loaded, as read
    DatosNegocio mostrado_;   // the boxes as the load left them
    bool leido_ = false;
};

// Opens refinancing idneg of customer idcli for editing, modally ("Detalles"
// of the deal lists).
void AbrirRefinanciacion(const QString& idneg, const QString& idcli);
// Opens the window for a new refinancing, modally (the main menu).
void NuevaRefinanciacion();
