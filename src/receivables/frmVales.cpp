/*
 * Supplies the voucher details to the shared document window: its caption, size, the Vales table
 * and frame, grid of 40 rows with four column widths, the delete button's name and the questions
 * and confirmations shown around entry and deletion. Entering and deleting are passed on to the
 * voucher routines of ModValesYCuotas.
 */
#include "receivables/frmVales.h"

#include "receivables/ModValesYCuotas.h"

frmVales::frmVales()
    : VentanaDocumentos({.caption = QStringLiteral("Ingreso de Vales"),
                         .ancho = 8205,
                         .alto = 7620,
                         .tabla = QStringLiteral("Vales"),
                         .marco = QStringLiteral("Vales"),
                         .salir = QStringLiteral("Salir"),
                         .nombreEliminar = QStringLiteral("Command2"),
                         .filasGrilla = 40,
                         .anchos = {1500, 1500, 1200, 1200},
                         .preguntaIngresar = QStringLiteral("Desea ingresar el Vale"),
                         .confirmaIngresar = QStringLiteral("El Vale se ingreso con exito"),
                         .preguntaEliminar = QStringLiteral("Desea eliminar el vale"),
                         .confirmaEliminar = QStringLiteral("El vale se elimino con exito"),
                         .altoDatos = 600})
{
}

// Called by the shared window when a voucher is entered; the five values go unchanged to
// IngresarVale.
void frmVales::ingresar(const QString& cliente, const QString& nombre, const QString& monto,
                        const QString& vencimiento, const QString& moneda)
{
    IngresarVale(cliente, nombre, monto, vencimiento, moneda);
}

// Gives back whatever EliminarVale returns for the selected voucher, for the shared window to act
// on.
qint64 frmVales::eliminar(const QString& cliente, const QString& vencimiento, const QString& monto, qint64 id)
{
    return EliminarVale(cliente, vencimiento, monto, id);
}
