// `fetchbin run [--out DIR] FILE...`: the files go once through the plug-in as one fetchbin job
// each, with the sample server document and the filter's default settings, but PDF output.
#pragma once

// `arguments` are those after "run". Returns the exit status: 0 when every file was converted,
// 1 when one was refused or failed, 2 when the command cannot run.
int RunRunCommand(int count, char** arguments);
