# Velora under a window manager, ten times: it starts, shows its main window
# and the about box (Help, then the item), and File > Exit ends it with 0.
from velora import Velora

v = Velora(s)
about_title = v.res.dialogs[100].text
for run in range(1, 11):
    with s.step(f"run {run}: start"):
        app, main = v.start()
    with s.step(f"run {run}: about box"):
        v.choose(app, 57664)
        about = app.window(about_title, timeout=10)
        if run in (1, 10):
            s.shot(f"about-{run}")
        # OK is the box's default button.
        s.key("Return")
        about.gone()
    with s.step(f"run {run}: exit"):
        v.choose(app, 57665)
        status = app.wait_exit(30)
        check(status == 0, f"velora ended with {describe_status(status)}")
