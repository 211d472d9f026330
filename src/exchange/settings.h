#pragma once
// Settings of the exchanges, in the [echanges] section of the application
// folder's zendaro.ini:
//   programme_transfert  the file-transfer program (shell::transferProgram)
//   clients_retires      customer codes taken out of the copies of the main
//                        database prepared for the representatives,
//                        separated by spaces (default "000016 000087")
#include <QString>
#include <QStringList>

namespace exchange {

QStringList customersLeftOutOfUpdates();

} // namespace exchange
