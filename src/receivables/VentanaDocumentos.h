#pragma once
// What the voucher window (frmVales) and the instalment window (frmCuotas)
// share: one customer's unpaid documents of one table, listed by due date, one
// document entered at a time and the selected one deleted.
//
// The opener writes the customer number into Text1 and the name into Text2,
// then shows the window modally. The listing runs at every activation and after
// each action. Each listed row keeps the key (Id) of its document, so "Eliminar"
// deletes exactly the row shown, and only while it is still unpaid with the
// amount shown; otherwise it warns kDocumentoNoExiste.

#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Listing.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <vector>

// The warning of an action whose document was paid, changed or deleted since it was listed.
inline const QString kDocumentoNoExiste = QStringLiteral("Atención el documento ya no existe");
// The warning of an amount, date or count that cannot be read.
inline const QString kErroresEnDatos = QStringLiteral("Atención hay errores en los datos");

class VentanaDocumentos : public platform::Form {
public:
    QPointer<QLineEdit> Text1;    // "Ident : " customer number, written by the opener
    QPointer<QLineEdit> Text2;    // "Nombre : " customer name, written by the opener
    QPointer<QLineEdit> Text11;   // "Monto : "
    QPointer<QComboBox> Combo4;   // currency
    QPointer<QLineEdit> Text3;    // "Fecha : "
    QPointer<QPushButton> Command1;   // "Ingresar"
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QAction> mnuSalir;

    // The key of the document listed in grid row fila (0 for a row without one).
    qint64 idDeFila(int fila) const;
    platform::Listing& listado() { return listado_; }

    void Command1_Click();   // "Ingresar"
    void Eliminar_Click();   // "Eliminar"

protected:
    // What tells the two windows apart.
    struct Diseno {
        QString caption;
        int ancho, alto;                // client size, twips
        QString tabla;                  // "Vales" or "Cuotas"
        QString marco;                  // title of Frame2
        QString salir;                  // caption of mnuSalir
        QString nombreEliminar;         // "Command2" or "Command3"
        int filasGrilla;                // design rows of the grid, header included
        std::vector<int> anchos;        // column widths, twips
        QString preguntaIngresar, confirmaIngresar;
        QString preguntaEliminar, confirmaEliminar;
        int altoDatos;                  // twips from the top of the data rows to Frame2
    };

    explicit VentanaDocumentos(Diseno diseno);

    void build() override;
    void onActivate() override;

    // The window's own controls below the date row (frmCuotas: the count and "Generar").
    virtual void buildExtra(int top) { (void)top; }
    virtual void ingresar(const QString& cliente, const QString& nombre, const QString& monto,
                          const QString& vencimiento, const QString& moneda) = 0;
    virtual qint64 eliminar(const QString& cliente, const QString& vencimiento, const QString& monto,
                            qint64 id) = 0;

    // Lists the customer's unpaid documents from row 1 (nothing when Text1 is empty).
    void listar();

    // Controls built in the shared look (twips).
    QLabel* etiqueta(QWidget* padre, const QString& texto, int x, int y, int ancho);
    QLineEdit* caja(QWidget* padre, const char* nombre, int x, int y, int ancho);
    QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto, int x, int y, int ancho);

    QPointer<QPushButton> eliminar_;

private:
    Diseno diseno_;
    platform::Listing listado_;
    std::vector<qint64> ids_;   // per grid row
};
