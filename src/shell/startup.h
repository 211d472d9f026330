#pragma once
namespace shell {
// French regional settings, the application's names and Qt's French texts
// (standard buttons read "Oui", "Non", "Annuler").
void initApplicationSettings();
} // namespace shell
