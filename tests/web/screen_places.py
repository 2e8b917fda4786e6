"""The places on the editor's screen, as the build writes them from the
editor's own geometry into places.json of the folder KALDER_PLACES names:
a name such as "grid_x" gives a number or a list of numbers."""

import json
import os


def load():
    folder = os.environ.get("KALDER_PLACES")
    path = os.path.join(folder or "", "places.json")
    if not folder or not os.path.isfile(path):
        raise SystemExit("no places.json in KALDER_PLACES (%s): name the build's places folder" % (folder or "unset"))
    with open(path) as f:
        return json.load(f)
