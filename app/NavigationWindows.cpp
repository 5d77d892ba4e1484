/*
 * Registers the read window as a switch window and TForm37 as a modal one.
 */
#include "NavigationWindows.h"

#include "Navigation.h"
#include "TForm37.h"
#include "reading/TRead_Form.h"

void registerProgramWindows(Navigation &navigation)
{
    navigation.add<TRead_Form>(Opening::Switch);
    navigation.add<TForm37>(Opening::Modal);
}
