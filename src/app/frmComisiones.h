#pragma once
// "Configuración de Comisiones": the commission rate of each financing
// institution, listed, entered, changed and deleted.

#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Listing.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class frmComisiones : public platform::Form {
public:
    frmComisiones();

    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QLineEdit> Text1;        // institution
    QPointer<QLineEdit> Text2;        // rate
    QPointer<QPushButton> Command1;   // "Ingresar" or "Editar": the window's mode
    QPointer<QPushButton> Command2;   // "Borrar"

    // The grid's state (fila) and steps.
    platform::Listing listado;

    void Listar();
    void MSFlexGrid1_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    void build() override;
    void onActivate() override;
};
