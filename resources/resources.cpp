// The resource library needs one translation unit of its own; the pictures and sounds are
// added to it by qt_add_resources.
namespace TesViewResources {
int anchor = 0;
}
