# The layer rule of the source tree: which folder may include which.
plumtoddle_test_dir(layout)
