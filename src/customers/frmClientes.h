#pragma once
// The customer window: a new customer ("Alta Cliente", editar False, the next
// customer number shown) or the customer loaded by CargarCliente for editing
// ("Modificar Cliente", editar True). "Guardar" checks the required boxes and
// inserts or updates the customer; "Buscar" copies another customer's
// particulars from the customer pick list.

#include "customers/ModClientes.h"
#include "platform/Form.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class frmClientes : public platform::Form {
public:
    // False: a new customer; True: the customer loaded into the boxes. The
    // opener sets it before anything else touches the window (load reads it).
    bool editar = false;

    QPointer<QLineEdit> Text12;   // "Ident :" (disabled)
    QPointer<QLineEdit> Text10;   // "Número :" folder number
    QPointer<QPushButton> Command2;  // "Buscar"
    QPointer<QLineEdit> Text1;    // "Nombre :"
    QPointer<QLineEdit> Text3;    // "Cédula :"
    QPointer<QLineEdit> Text8;    // "Referido :"
    QPointer<QLineEdit> Text9;    // "Cédula :" of the second holder
    QPointer<QLineEdit> Text2;    // "Dirección :"
    QPointer<QLineEdit> Text4;    // "Teléfono :"
    QPointer<QLineEdit> Text5;    // "Celular :"
    QPointer<QLineEdit> Text6;    // "Ciudad :"
    QPointer<QLineEdit> Text7;    // "E-Mail :"
    QPointer<QLineEdit> Text11;   // "RUT :"
    QPointer<QComboBox> Combo8;   // "Escribania :" notary pick list
    QPointer<QPushButton> Command1;  // "Guardar"
    QPointer<QAction> mnuSalir;

    // The boxes as one customer, and back.
    DatosCliente datos() const;
    void mostrar(const DatosCliente& d);

    void Command1_Click();
    void Command2_Click();

protected:
    void build() override;
    void onLoad() override;

private:
    void guardarEdicion();
    void guardarNuevo();

    // The customer's rows as CargarCliente read them; empty when none was loaded.
    FilasLeidas leidas_;
    friend void CargarCliente(const QString& ident);
};

// Loads the customer whose number is ident into the customer window (loading
// the window first, so editar must be set before); when no customer has that
// number the boxes keep what they held. Runs on the caller's connection (slot aux2).
void CargarCliente(const QString& ident);
