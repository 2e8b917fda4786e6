// Calls a function of the editor, declared by hand where no header may be
// included. Linked as a test of the machine is, it must not link: nothing
// of the editor is there to call.
void StartEditorState();

int main() {
  StartEditorState();
  return 0;
}
